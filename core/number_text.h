// Conversions between field texts and extended values, and the decimal separator they share.
//
// ParseNumber reads the text of a quantity field; FormatNumber writes a value in the general format
// with at most 9 significant digits. Both take the decimal separator with the call: the calculator's
// session (core/calculator.h) holds the one its front end read from the user's locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/arithmetic.h"
#include "core/utf8.h"

namespace tarvenic {

// An error message is never longer than this many characters, not counting the marks that isolate
// a quoted text (IsolateDirection); a convert error for a longer text carries kLongMessage instead.
inline constexpr std::size_t kMaxMessageLength = 4096;
inline constexpr std::string_view kLongMessage = "Format result longer than 4096 characters";

// --- Decimal separator -------------------------------------------------------------------------

// The decimal separator of field texts: one Unicode character, kept with its UTF-8 bytes, which the
// parser matches byte for byte. A plain value, copied into every conversion that uses it.
class DecimalSeparator {
public:
    // ".".
    constexpr DecimalSeparator() = default;

    // `character`; a value that is not a Unicode scalar value (a surrogate, beyond U+10FFFF, or NUL)
    // gives ".".   U',' -> ","   U'\u066B' -> the two bytes D9 AB   U'\0' -> "."
    constexpr explicit DecimalSeparator(char32_t character) {
        if (!utf8::IsScalarValue(character)) return;
        character_ = character;
        size_ = utf8::Encode(character, bytes_);
    }

    // The separator that a locale's decimal-point text gives: its only character when the UTF-8 text
    // is exactly one character long, else ".".   "," -> ','   "" -> '.'   ".." -> '.'
    static DecimalSeparator FromLocaleText(std::string_view text);

    constexpr char32_t Character() const { return character_; }
    constexpr std::string_view Utf8() const { return {bytes_, size_}; }

    constexpr bool operator==(const DecimalSeparator& other) const { return character_ == other.character_; }

private:
    char32_t character_ = U'.';
    char bytes_[4] = {'.'};
    std::uint8_t size_ = 1;
};

// --- Conversions -------------------------------------------------------------------------------

// x × 10^n from the three power-of-ten tables: x times (or, for n < 0, divided by) the entries for
// n mod 32, (n div 32) mod 16 and n div 512, each product or quotient rounded as it is formed.
// n >= 5120 gives +infinity and n <= -5120 gives 0. Raises nothing: overflow and underflow show in
// the result.
Extended ScaleByPowerOfTen(Extended x, int n);

// Reads a field text. Grammar, with sep the decimal separator:
//   spaces* [+|-] digits* [sep digits*] [(E|e) [+|-] digits*] spaces*
// with at least one digit or sep before the exponent, spaces being code 32 only, and exponent digits
// taken while the exponent is below 500 (so up to 4999). Digits accumulate as acc × 10 + d, rounded
// at each step, and are then scaled by ScaleByPowerOfTen(acc, exponent - fraction digits). A text
// whose digits form a whole number below 2^64 with a scale within ±27 is correctly rounded.
//   "  12  " -> 12    "." -> 0    "-0" -> -0    "1e" -> 1    "1e0500" -> 1e500    "1e-4999" -> 0
// Throws EConvertError "'<text>' is not a valid floating point value", the text isolated by
// IsolateDirection (kLongMessage for texts of 4059 characters or more), on any other text, and on
// overflow of any step. Underflow is silent.
Extended ParseNumber(std::string_view text, const DecimalSeparator& sep = {});

// A text the user typed, made a bidirectional run of its own for a message that quotes it: U+2068
// FIRST STRONG ISOLATE before it and U+2069 POP DIRECTIONAL ISOLATE after it, so that neither its
// right-to-left letters nor its embedding and override characters can reorder the words around it,
// and it takes the direction of its own first strong letter. A text that closes more isolates than
// it opens gets one FIRST STRONG ISOLATE more for each, so that it cannot close the outer one; one
// that leaves isolates open gets a POP DIRECTIONAL ISOLATE for each after it. A paragraph
// separator (a line feed, U+2029 ...) ends every isolate, so each paragraph of the text is isolated
// by itself. The marks are invisible; the text's own characters stay as they are.
//   "abc" -> "\u2068abc\u2069"    "\u2069x" -> "\u2068\u2068\u2069x\u2069"    "\u2067x" ->
//   "\u2068\u2067x\u2069\u2069"
std::string IsolateDirection(std::string_view text);

// ParseNumber without the exception: the value, or nothing for a text ParseNumber rejects. For the
// callers that only ask whether a text reads as a number, such as leaving a field.
//   "12" -> 12    "abc" -> nullopt    "1e5000" -> nullopt (overflow)
std::optional<Extended> TryParseNumber(std::string_view text, const DecimalSeparator& sep = {}) noexcept;

// The intermediate record of FormatNumber: the value is 0.d1d2d3... × 10^exponent.
struct DecimalForm {
    static constexpr std::int16_t kInfinity = 32767;
    static constexpr std::int16_t kNaN = -32768;
    static constexpr int kMaxDigits = 9;  // the significant digits FormatNumber shows

    std::int16_t exponent = 0;
    bool negative = false;
    char digits[kMaxDigits] = {};  // '0'..'9', no trailing zeros, not NUL-terminated
    std::uint8_t digitCount = 0;   // 0 for zero, infinities and NaN

    std::string_view Digits() const { return {digits, digitCount}; }
};

// The value rounded to 18 significant decimal digits (once, to nearest even), then half up to 9.
// Zero, negative zero and denormal values give an empty digit string with exponent 0; infinities
// give kInfinity and NaN (and encodings the processor rejects as operands) kNaN.
DecimalForm ToDecimalForm(Extended value);

// The general display format, 1 to 17 characters, with `sep` for the decimal separator; never fails.
//   1234567890 -> "1.23456789E9"   0.00125 -> "0.00125"   1e-5 -> "1E-5"   9.999999995 -> "10"
//   2/3 -> "0.666666667"   ±infinity -> "INF"   NaN -> "NAN"   -0 and denormals -> "0"
std::string FormatNumber(Extended value, const DecimalSeparator& sep = {});

}  // namespace tarvenic
