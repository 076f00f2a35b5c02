#include "core/number_text.h"

#include <array>
#include <cstring>
#include <limits>
#include <new>

#include "core/errors.h"
#include "core/powers_of_ten.h"
#include "core/utf8.h"

namespace tarvenic {

// --- Decimal separator -------------------------------------------------------------------------

DecimalSeparator DecimalSeparator::FromLocaleText(std::string_view text) {
    const char32_t c = utf8::SoleCharacter(text);
    return c != 0 ? DecimalSeparator(c) : DecimalSeparator();
}

// --- ScaleByPowerOfTen -------------------------------------------------------------------------

namespace {
constexpr int kScaleLimit = 5120;  // 512 × (number of large entries + 1)
}

// The IEEE operations, not the checked ones: overflow and underflow are part of the result here, and
// the callers read them there (ParseNumber turns an infinity into its convert error).
Extended ScaleByPowerOfTen(Extended x, int n) {
    if (n == 0) return x;
    if (n >= kScaleLimit) return std::numeric_limits<Extended>::infinity();
    if (n <= -kScaleLimit) return 0;
    const auto m = static_cast<std::size_t>(n < 0 ? -n : n);
    const std::size_t k = (m / 32) % 16;
    const std::size_t l = m / 512;
    if (n > 0) {
        x = ieee::Multiply(x, kSmallPowersOfTen[m % 32]);
        if (k != 0) x = ieee::Multiply(x, kMiddlePowersOfTen[k - 1]);
        if (l != 0) x = ieee::Multiply(x, kLargePowersOfTen[l - 1]);
        return x;
    }
    x = ieee::Divide(x, kSmallPowersOfTen[m % 32]);
    if (k != 0) x = ieee::Divide(x, kMiddlePowersOfTen[k - 1]);
    if (l != 0) x = ieee::Divide(x, kLargePowersOfTen[l - 1]);
    return x;
}

namespace {

// ScaleByPowerOfTen for the conversions, with the usual case, one entry of the small table, done
// in line: the same product or quotient without the call that passes the value through memory.
inline Extended Scale(Extended x, int n) {
    if (n == 0) return x;
    if (n > 0 && n < 32) return ieee::Multiply(x, kSmallPowersOfTen[static_cast<std::size_t>(n)]);
    if (n < 0 && n > -32) return ieee::Divide(x, kSmallPowersOfTen[static_cast<std::size_t>(-n)]);
    return ScaleByPowerOfTen(x, n);
}

}  // namespace

// --- ParseNumber -------------------------------------------------------------------------------

namespace {

constexpr int kExponentDigitLimit = 500;  // no exponent digit is taken once the exponent reaches this
constexpr std::string_view kConvertSuffix = "' is not a valid floating point value";

[[noreturn]] void ThrowConvertError(std::string_view text) {
    const std::size_t characters = utf8::CharacterCount(text);
    // The message is quote + text + suffix; past the limit it is never built.
    if (characters + 1 + kConvertSuffix.size() > kMaxMessageLength) {
        throw EConvertError(std::string(kLongMessage));
    }
    std::string message = "'";
    message += IsolateDirection(text);
    message += kConvertSuffix;
    throw EConvertError(message);
}

// U+2066 LEFT-TO-RIGHT ISOLATE, U+2067 RIGHT-TO-LEFT ISOLATE, U+2068 FIRST STRONG ISOLATE and
// U+2069 POP DIRECTIONAL ISOLATE share their first two bytes in UTF-8.
constexpr std::string_view kFirstStrongIsolate = "\u2068";
constexpr std::string_view kPopDirectionalIsolate = "\u2069";
constexpr unsigned char kIsolateLead0 = 0xE2, kIsolateLead1 = 0x81;
constexpr unsigned char kIsolateOpenFirst = 0xA6, kIsolateOpenLast = 0xA8, kIsolatePop = 0xA9;

// The length of the paragraph separator at text[i] (bidirectional class B: line feed, carriage
// return, U+001C to U+001E, U+0085, U+2029), or 0. Isolates never reach across one.
std::size_t ParagraphSeparatorAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (byte(i) == '\n' || byte(i) == '\r' || (byte(i) >= 0x1C && byte(i) <= 0x1E)) return 1;
    if (byte(i) == 0xC2 && i + 1 < text.size() && byte(i + 1) == 0x85) return 2;
    if (byte(i) == 0xE2 && i + 2 < text.size() && byte(i + 1) == 0x80 && byte(i + 2) == 0xA9) return 3;
    return 0;
}

// One paragraph's part of the text, isolated.
void AppendIsolated(std::string_view part, std::string& out) {
    std::size_t open = 0;      // isolates the part has opened and not yet closed
    std::size_t unopened = 0;  // closings with nothing of the part's own open
    for (std::size_t i = 0; i + 2 < part.size(); ++i) {
        if (static_cast<unsigned char>(part[i]) != kIsolateLead0 ||
            static_cast<unsigned char>(part[i + 1]) != kIsolateLead1) {
            continue;
        }
        const auto last = static_cast<unsigned char>(part[i + 2]);
        if (last >= kIsolateOpenFirst && last <= kIsolateOpenLast) {
            ++open;
        } else if (last == kIsolatePop) {
            if (open > 0) {
                --open;
            } else {
                ++unopened;
            }
        }
    }
    // Each closing with nothing open closes one of the extra marks; the outer one stays open.
    for (std::size_t i = 0; i <= unopened; ++i) out += kFirstStrongIsolate;
    out += part;
    for (std::size_t i = 0; i <= open; ++i) out += kPopDirectionalIsolate;
}

}  // namespace

std::string IsolateDirection(std::string_view text) {
    std::string isolated;
    isolated.reserve(text.size() + 2 * kFirstStrongIsolate.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t separator = ParagraphSeparatorAt(text, i); separator > 0) {
            AppendIsolated(text.substr(start, i - start), isolated);
            isolated += text.substr(i, separator);
            i += separator;
            start = i;
        } else {
            ++i;
        }
    }
    AppendIsolated(text.substr(start), isolated);
    return isolated;
}

namespace {

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Whether the text at p starts with the separator. Compared byte by byte: a call to memcmp for at
// most four bytes costs more than the rest of a short field's parse.
bool StartsWithSeparator(const char* p, const char* end, std::string_view sep) {
    if (static_cast<std::size_t>(end - p) < sep.size()) return false;
    for (std::size_t i = 0; i < sep.size(); ++i) {
        if (p[i] != sep[i]) return false;
    }
    return true;
}

// acc × 10 + digit with the rounding of an extended accumulator: exact in 64-bit integers while the
// whole number stays below 2^64, then one rounded product and one rounded sum per digit. The IEEE
// operations: the only fault of a non-negative finite accumulator is overflow, which Add reports so
// that ParseNumber raises its convert error rather than EOverflow.
class DigitAccumulator {
public:
    // Returns false once the accumulator has overflowed.
    bool Add(int digit) {
        if (!wide_) {
            constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10;
            if (exact_ < kLimit || (exact_ == kLimit && digit <= 5)) {
                exact_ = exact_ * 10 + static_cast<std::uint64_t>(digit);
                return true;
            }
            wide_ = true;
            value_ = static_cast<Extended>(exact_);
        }
        value_ = ieee::Multiply(value_, 10);
        value_ = ieee::Add(value_, digit);
        return !IsInfinite(value_);
    }

    Extended Value() const { return wide_ ? value_ : static_cast<Extended>(exact_); }

private:
    std::uint64_t exact_ = 0;
    Extended value_ = 0;
    bool wide_ = false;
};

}  // namespace

Extended ParseNumber(std::string_view text, const DecimalSeparator& separator) {
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && *p == ' ') ++p;

    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    DigitAccumulator acc;
    bool mantissaSeen = false;
    while (p != end && IsDigit(*p)) {
        if (!acc.Add(*p - '0')) ThrowConvertError(text);
        mantissaSeen = true;
        ++p;
    }

    std::int64_t fractionDigits = 0;
    const std::string_view sep = separator.Utf8();
    if (StartsWithSeparator(p, end, sep)) {
        p += sep.size();
        mantissaSeen = true;
        while (p != end && IsDigit(*p)) {
            if (!acc.Add(*p - '0')) ThrowConvertError(text);
            ++fractionDigits;
            ++p;
        }
    }
    if (!mantissaSeen) ThrowConvertError(text);

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        while (p != end && IsDigit(*p) && exponent < kExponentDigitLimit) {
            exponent = exponent * 10 + (*p - '0');
            ++p;
        }
        if (negativeExponent) exponent = -exponent;
    }

    while (p != end && *p == ' ') ++p;
    if (p != end) ThrowConvertError(text);

    // Clamp before narrowing: any scale at or beyond the tables' limit gives 0 all the same. Scaling a
    // finite non-negative value by powers of ten can only overflow (or underflow, which is silent),
    // and the infinity it then gives is reported as a text that is not a number.
    std::int64_t scale = exponent - fractionDigits;
    if (scale < -kScaleLimit) scale = -kScaleLimit;
    const Extended value = Scale(acc.Value(), static_cast<int>(scale));
    if (IsInfinite(value)) ThrowConvertError(text);
    return negative ? -value : value;
}

std::optional<Extended> TryParseNumber(std::string_view text, const DecimalSeparator& sep) noexcept {
    try {
        return ParseNumber(text, sep);
    } catch (const Error&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// --- FormatNumber ------------------------------------------------------------------------------

namespace {

constexpr int kExponentBias = Extended::kExponentBias;
constexpr std::uint64_t kTenTo9 = 1'000'000'000;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// floor(e × 19728 / 65536) + 1: the estimated decimal exponent for a binary exponent e.
int EstimateDecimalExponent(int e) { return ((e * 19728) >> 16) + 1; }

// An integral value 1 <= x < 2^64 as an integer, read from its significand.
std::uint64_t IntegerOf(Extended x) {
    const int shift = 63 - (x.BiasedExponent() - kExponentBias);
    return x.Significand() >> shift;
}

// "00" "01" ... "99": two digits per table lookup.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void WritePair(std::uint32_t n, char* out) {
    out[0] = kDigitPairs[2 * n];
    out[1] = kDigitPairs[2 * n + 1];
}

// The nine decimal digits of 10^8 <= n < 10^9 into out[0..8]. Split in halves and then pairs, so
// that the divisions form short independent chains instead of one chain of nine.
void WriteNineDigits(std::uint32_t n, char* out) {
    const std::uint32_t high = n / 10000;  // the first five digits
    const std::uint32_t low = n % 10000;   // the last four
    out[0] = static_cast<char>('0' + high / 10000);
    const std::uint32_t middle = high % 10000;
    WritePair(middle / 100, out + 1);
    WritePair(middle % 100, out + 3);
    WritePair(low / 100, out + 5);
    WritePair(low % 100, out + 7);
}

}  // namespace

DecimalForm ToDecimalForm(Extended value) {
    DecimalForm form;
    const int biased = value.BiasedExponent();
    const bool signBit = value.SignBit();

    if (biased == 0) return form;  // zero, negative zero, denormal
    if (biased == 0x7FFF) {
        // Only the one significand of an infinity counts as one: a NaN may carry a payload below
        // the top 16 bits.
        if (value.Significand() == Extended::kIntegerBit) {
            form.exponent = DecimalForm::kInfinity;
            form.negative = signBit;
        } else {
            form.exponent = DecimalForm::kNaN;
        }
        return form;
    }
    // An unnormal (integer bit clear) is rejected by the processor as an operand: show it as NaN.
    if ((value.Significand() & Extended::kIntegerBit) == 0) {
        form.exponent = DecimalForm::kNaN;
        return form;
    }

    // The IEEE operations cannot fault here: a positive normal magnitude scaled to about 10^18 neither
    // overflows nor underflows on the way (each factor moves it toward 10^18), and s stays below 10^19.
    const Extended magnitude = Abs(value);
    int exponent = EstimateDecimalExponent(biased - kExponentBias);
    // The scaled value is an integer of 17 to 19 digits: compared and divided as one from here on.
    auto scaled = [&] { return IntegerOf(ieee::RoundToInteger(Scale(magnitude, 18 - exponent))); };
    std::uint64_t s = scaled();
    while (s < kTenTo17) {  // the estimate was one too high (tiny magnitudes)
        --exponent;
        s = scaled();
    }
    if (s >= kTenTo18) {
        // ieee::RoundToInteger(ieee::Divide(s, 10)) in integers. The quotient is below 2^61, so its
        // 64 significant bits keep at least three below the point; rounding tenths to eighths or
        // finer makes no half out of anything but 5 tenths and never reaches the next integer, so
        // the remainder alone decides the second rounding, ties to even.
        const std::uint64_t remainder = s % 10;
        s /= 10;
        if (remainder > 5 || (remainder == 5 && (s & 1) != 0)) ++s;
        ++exponent;
        if (s >= kTenTo18) {  // 10^19 - 5 or more rounded up to a power of ten
            s = kTenTo17;
            ++exponent;
        }
    }

    // 18 digits, rounded half up to 9.
    const std::uint64_t eighteen = s;
    std::uint64_t nine = eighteen / kTenTo9;
    if (eighteen % kTenTo9 >= kTenTo9 / 2) ++nine;
    if (nine == kTenTo9) {
        nine = kTenTo9 / 10;
        ++exponent;
    }

    // 10^8 <= nine < 10^9: write all nine digits, then drop the trailing zeros (the first digit is
    // not one).
    WriteNineDigits(static_cast<std::uint32_t>(nine), form.digits);
    int count = DecimalForm::kMaxDigits;
    while (form.digits[count - 1] == '0') form.digits[--count] = 0;
    form.digitCount = static_cast<std::uint8_t>(count);
    form.exponent = static_cast<std::int16_t>(exponent);
    form.negative = signBit;
    return form;
}

std::string FormatNumber(Extended value, const DecimalSeparator& separator) {
    const DecimalForm form = ToDecimalForm(value);
    if (form.exponent == DecimalForm::kInfinity) return "INF";
    if (form.exponent == DecimalForm::kNaN) return "NAN";
    if (form.digitCount == 0) return "0";

    const std::string_view sep = separator.Utf8();
    const std::string_view digits = form.Digits();
    const int e = form.exponent;

    char out[32];  // sign, 9 digits, separator of up to 4 bytes, "E-", 4 digits, zeros of a small value
    char* o = out;
    auto put = [&o](std::string_view s) {
        std::memcpy(o, s.data(), s.size());
        o += s.size();
    };
    auto putSeparator = [&] { put(sep); };

    if (form.negative) *o++ = '-';
    if (e > 9 || e < -3) {
        *o++ = digits[0];
        if (digits.size() > 1) {
            putSeparator();
            put(digits.substr(1));
        }
        *o++ = 'E';
        int shown = e - 1;
        if (shown < 0) {
            *o++ = '-';
            shown = -shown;
        }
        char reversed[8];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + shown % 10);
            shown /= 10;
        } while (shown != 0);
        while (count > 0) *o++ = reversed[--count];
    } else if (e >= 1) {
        const auto whole = static_cast<std::size_t>(e);
        if (digits.size() <= whole) {
            put(digits);
            for (std::size_t i = digits.size(); i < whole; ++i) *o++ = '0';
        } else {
            put(digits.substr(0, whole));
            putSeparator();
            put(digits.substr(whole));
        }
    } else {
        *o++ = '0';
        putSeparator();
        for (int i = 0; i < -e; ++i) *o++ = '0';
        put(digits);
    }
    return std::string(out, o);
}

}  // namespace tarvenic
