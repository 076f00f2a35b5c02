// libFuzzer target for the number texts: ParseNumber on any bytes and FormatNumber on any 80-bit
// encoding, each checked against what a field relies on rather than only run for crashes.
//
// Input layout: byte 0 picks the decimal separator ('.', ',' or U+066B, the Arabic decimal
// separator, two bytes in UTF-8); bytes 1.. are the text given to ParseNumber; bytes 0..9 (zero
// padded) are the value given to FormatNumber, which then reads its own text back.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/utf8.h"
#include "tests/core/extended_bits.h"

namespace {

using tarvenic::Extended;

constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B'};
constexpr std::size_t kLongTextCharacters = 4059;  // a text this long gets the short message
constexpr std::string_view kLongMessage = "Format result longer than 4096 characters";
constexpr std::string_view kConvertSuffix = "' is not a valid floating point value";
constexpr std::size_t kMaxFormattedCharacters = 17;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "\n*** invariant broken: %s\n*** detail (%zu bytes): ", what, detail.size());
    for (const char c : detail) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            std::fputc(b, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", b);
        }
    }
    std::fputc('\n', stderr);
    std::abort();
}

using tarvenic::testing::Hex;
using tarvenic::utf8::CharacterCount;

// ParseNumber either reads a finite value or raises EConvertError with the message the error
// report shows; nothing else may escape.
void CheckParse(std::string_view text, tarvenic::DecimalSeparator separator) {
    Extended value;
    try {
        value = tarvenic::ParseNumber(text, separator);
    } catch (const tarvenic::EConvertError& e) {
        if (std::strcmp(e.KindName(), "EConvertError") != 0) Fail("convert error kind name", text);
        if (CharacterCount(text) < kLongTextCharacters) {
            // The quote, the text between the marks that isolate it, the suffix: without the marks,
            // the text itself.
            const std::string_view message = e.Message();
            const std::string_view open = "'\u2068", close = "\u2069";
            if (message.size() < open.size() + close.size() + kConvertSuffix.size() ||
                message.substr(0, open.size()) != open ||
                message.substr(message.size() - kConvertSuffix.size()) != kConvertSuffix ||
                message.substr(message.size() - kConvertSuffix.size() - close.size(), close.size()) !=
                    close) {
                Fail("convert error message", message);
            }
            const auto withoutMarks = [](std::string_view s) {
                std::string out;
                for (std::size_t i = 0; i < s.size(); ++i) {
                    if (s.substr(i, 3) == "\u2068" || s.substr(i, 3) == "\u2069") {
                        i += 2;
                    } else {
                        out += s[i];
                    }
                }
                return out;
            };
            const std::string_view quoted = message.substr(1, message.size() - 1 - kConvertSuffix.size());
            if (withoutMarks(quoted) != withoutMarks(text)) Fail("convert error message's text", message);
        } else if (e.Message() != kLongMessage) {
            Fail("convert error message of a long text", e.Message());
        }
        return;
    } catch (const std::exception& e) {
        Fail("ParseNumber threw something other than EConvertError", e.what());
    } catch (...) {
        Fail("ParseNumber threw a non-standard exception", text);
    }
    if (!tarvenic::IsFinite(value)) Fail("ParseNumber returned a non-finite value", text);
}

// The text's value as strtold reads it, with the separator put back to '.'.
long double LibraryValue(std::string_view text, std::string_view separator, int& error) {
    std::string c;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, separator.size()) == separator) {
            c += '.';
            i += separator.size();
        } else {
            c += text[i++];
        }
    }
    errno = 0;
    const long double v = std::strtold(c.c_str(), nullptr);
    error = errno;
    return v;
}

// FormatNumber gives 1 to 17 characters; INF for infinities; NAN for NaN and the encodings the
// processor rejects; otherwise a text that ParseNumber reads back to a value with the same text,
// within the 9-digit rounding of the original.
void CheckFormat(const unsigned char (&raw)[10], tarvenic::DecimalSeparator separator) {
    std::uint64_t significand;
    std::memcpy(&significand, raw, 8);
    const auto signAndExponent = static_cast<std::uint16_t>(raw[8] | (raw[9] << 8));
    const Extended value = Extended::FromBits(signAndExponent, significand);
    const int biased = signAndExponent & 0x7FFF;
    const bool integerBit = (significand >> 63) != 0;
    const bool infinite = biased == 0x7FFF && significand == (std::uint64_t{1} << 63);
    const bool normal = biased != 0 && biased != 0x7FFF && integerBit;

    const std::string text = tarvenic::FormatNumber(value, separator);
    const std::size_t characters = CharacterCount(text);
    if (characters < 1 || characters > kMaxFormattedCharacters) {
        Fail("FormatNumber length out of 1..17", Hex(value) + " -> " + text);
    }
    if (text == "INF" || text == "NAN") {
        if ((text == "INF") != infinite) {
            Fail("INF for a finite value or none for infinity", Hex(value) + " -> " + text);
        }
        return;
    }
    if (infinite) Fail("infinity not shown as INF", Hex(value) + " -> " + text);

    Extended back;
    try {
        back = tarvenic::ParseNumber(text, separator);
    } catch (const tarvenic::EConvertError&) {
        // Rounding to 9 digits can go past the largest finite value (LDBL_MAX shows as
        // 1.1897315E4932); such a text rightly fails to read back. Nothing else may.
        int error = 0;
        const long double library = LibraryValue(text, separator.Utf8(), error);
        if (!(error == ERANGE && std::fabs(library) == HUGE_VALL)) {
            Fail("FormatNumber text does not read back", Hex(value) + " -> " + text);
        }
        return;
    }
    const std::string again = tarvenic::FormatNumber(back, separator);
    if (again != text) {
        // Rounding to 9 digits can equally go below the smallest normal value (LDBL_MIN shows as
        // 3.36210314E-4932): the text reads back as a denormal, and denormals show as "0".
        int error = 0;
        const long double library = LibraryValue(text, separator.Utf8(), error);
        const bool belowNormal = std::fabs(library) < LDBL_MIN && again == "0";
        if (!belowNormal) {
            Fail("FormatNumber text reads back to another text", Hex(value) + " -> " + text + " -> " + again);
        }
    }
    if (normal) {
        // Half a unit in the 9th digit, plus the 18-digit rounding before it and the few roundings
        // of the read-back: 5e-9 with a margin far below one unit in the 9th digit.
        namespace ieee = tarvenic::ieee;
        const Extended tolerance = 5e-9L * (1 + 1e-8L);
        if (tarvenic::Abs(ieee::Subtract(back, value)) > ieee::Multiply(tolerance, tarvenic::Abs(value))) {
            Fail("read-back value further than 5e-9 relative", Hex(value) + " -> " + text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const tarvenic::DecimalSeparator separator(kSeparators[data[0] % 3]);

    CheckParse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), separator);

    unsigned char raw[10] = {};
    std::memcpy(raw, data, size < sizeof raw ? size : sizeof raw);
    CheckFormat(raw, separator);
    return 0;
}
