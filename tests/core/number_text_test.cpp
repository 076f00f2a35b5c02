#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/powers_of_ten.h"
#include "tests/core/exact_decimal.h"
#include "tests/core/test_support.h"

namespace tarvenic {
namespace {

using namespace testing::literals;
using testing::Hex;
using testing::SameBits;
using Limits = std::numeric_limits<Extended>;

// The convert error's message for a text without bidirectional controls or paragraph separators:
// the text between the marks that isolate it.
std::string Quoted(const std::string& text) {
    return "'\u2068" + text + "\u2069' is not a valid floating point value";
}

constexpr DecimalSeparator kComma(U',');
constexpr DecimalSeparator kArabicSeparator(U'\u066B');  // two bytes in UTF-8

// glibc's correctly rounded conversion; only where TARVENIC_HAS_DECIMAL_REFERENCE.
Extended Strtold(const std::string& text) { return std::strtold(text.c_str(), nullptr); }

// --- Tables --------------------------------------------------------------------------------------

TEST(PowersOfTen, EveryEntryIsTheNearestExtendedValue) {
    // glibc's strtold rounds correctly and shares no code with the tables.
    TARVENIC_NEEDS_DECIMAL_REFERENCE();
    for (int k = 0; k < 32; ++k) {
        EXPECT_SAME_BITS(kSmallPowersOfTen[k], Strtold("1e" + std::to_string(k))) << "10^" << k;
    }
    for (int k = 1; k <= 15; ++k) {
        EXPECT_SAME_BITS(kMiddlePowersOfTen[k - 1], Strtold("1e" + std::to_string(32 * k)))
            << "10^" << 32 * k;
    }
    for (int m = 1; m <= 9; ++m) {
        EXPECT_SAME_BITS(kLargePowersOfTen[m - 1], Strtold("1e" + std::to_string(512 * m)))
            << "10^" << 512 * m;
    }
    for (int k = 1; k <= kLargestExactPowerOfTen; ++k) {
        EXPECT_SAME_BITS(kReciprocalPowersOfTen[k], Strtold("1e-" + std::to_string(k))) << "10^-" << k;
    }
}

// Everywhere: the exact powers are the products of tens, and each reciprocal is 1 / 10^n rounded once.
TEST(PowersOfTen, ExactPowersAndReciprocalsFollowFromArithmetic) {
    Extended power = 1;
    for (int k = 0; k <= kLargestExactPowerOfTen; ++k) {
        EXPECT_SAME_BITS(kSmallPowersOfTen[k], power) << "10^" << k;
        EXPECT_SAME_BITS(kReciprocalPowersOfTen[k], ieee::Divide(1, power)) << "10^-" << k;
        power = ieee::Multiply(power, 10);
    }
}

TEST(ScaleByPowerOfTen, DividesForNegativeExponentsAndSaturatesAtTheLimit) {
    EXPECT_SAME_BITS(ScaleByPowerOfTen(7, 0), 7.0_ext);
    EXPECT_SAME_BITS(ScaleByPowerOfTen(1, -1), Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD));  // 1 / 10
    EXPECT_SAME_BITS(ScaleByPowerOfTen(3, 27), 3e27_ext);
    EXPECT_SAME_BITS(ScaleByPowerOfTen(1, 5119), Limits::infinity());  // overflow shows in the value
    EXPECT_SAME_BITS(ScaleByPowerOfTen(0, 5120), Limits::infinity());
    EXPECT_SAME_BITS(ScaleByPowerOfTen(1e4000_ext, -5120), 0.0_ext);
}

// --- FormatNumber --------------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    Extended value;
    const char* text;  // with "." as the separator
};
// A failing case is printed by its name, not as the bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

const FormatCase kFormatCases[] = {
    {"Zero", 0, "0"},
    {"NegativeZero", -0.0_ext, "0"},
    {"One", 1, "1"},
    {"NegativeHalfStep", -2.5_ext, "-2.5"},
    {"Hundred", 100, "100"},
    {"Thousand", 1000, "1000"},
    {"Fraction", 1234.5_ext, "1234.5"},
    {"NineDigitsKept", 12345.678901_ext, "12345.6789"},
    {"LargestPlain", 123456789, "123456789"},
    {"HalfRoundsUp", 123456789.5_ext, "123456790"},
    {"CarryChangesLayout", 999999999.5_ext, "1E9"},
    {"TenToNine", 1e9_ext, "1E9"},
    {"ScientificAboveNineDigits", 1234567890, "1.23456789E9"},
    {"ScientificHalfUp", 1234567895, "1.2345679E9"},
    {"NegativeScientific", -1234567890123.0_ext, "-1.23456789E12"},
    {"TenToTwenty", 1e20_ext, "1E20"},
    {"CarryToTen", 9.999999995_ext, "10"},
    {"TwentyTwoSevenths", ieee::Divide(22, 7), "3.14285714"},
    {"TwoThirds", ieee::Divide(2, 3), "0.666666667"},
    {"OneSeventh", ieee::Divide(1, 7), "0.142857143"},
    {"NegativeHalf", -0.5_ext, "-0.5"},
    {"SumOfRoundedTenths", ieee::Add(0.1_ext, 0.2_ext), "0.3"},
    {"Thousandth", 0.001_ext, "0.001"},
    {"ThreeZerosAfterPoint", 0.00125_ext, "0.00125"},
    {"SmallestPlain", 0.0001_ext, "0.0001"},
    {"PlainSmallWithNineDigits", ieee::Divide(1, 3000), "0.000333333333"},
    {"CarryIntoPlainLayout", 0.000099999999995_ext, "0.0001"},
    {"LargestScientificSmall", 0.00001_ext, "1E-5"},
    {"ScientificSmall", ieee::Divide(1, 30000), "3.33333333E-5"},
    {"Millionth", 0.000001_ext, "1E-6"},
    {"ScientificFraction", 1.5e-7_ext, "1.5E-7"},
    {"ScientificThirdOfNano", ieee::Multiply(ieee::Divide(1, 3), 1e-9_ext), "3.33333333E-10"},
    {"NegativeTiny", -1.23456789e-100_ext, "-1.23456789E-100"},
    {"LargestFinite", Limits::max(), "1.1897315E4932"},
    {"SmallestNormal", Limits::min(), "3.36210314E-4932"},
    {"Denormal", Limits::denorm_min(), "0"},
    {"PseudoDenormal", Extended::FromBits(0, Extended::kIntegerBit), "0"},
    {"PositiveInfinity", Limits::infinity(), "INF"},
    {"NegativeInfinity", -Limits::infinity(), "INF"},
    {"NaN", Limits::quiet_NaN(), "NAN"},
    // Two roundings: to 18 digits, then half up to 9. The nearest extended value to 2.000000005
    // lies below the half-way point, yet its 18-digit form ends in ...500000000.
    {"TwoStepRoundingUp", 2.000000005_ext, "2.00000001"},
    {"TwoStepRoundingDown", 2.0000000049_ext, "2"},
    {"LongestText", -1.23456789e-1000_ext, "-1.23456789E-1000"},
    {"TinyBelowEstimateRange", 1.5e-4000_ext, "1.5E-4000"},
};

class FormatExamples : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatExamples, WithPointAndComma) {
    const FormatCase& c = GetParam();
    std::string comma = c.text;
    for (char& ch : comma) ch = ch == '.' ? ',' : ch;

    EXPECT_EQ(FormatNumber(c.value), c.text);
    EXPECT_EQ(FormatNumber(c.value, kComma), comma);
}

INSTANTIATE_TEST_SUITE_P(Worked, FormatExamples, ::testing::ValuesIn(kFormatCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FormatNumber, WritesAMultiByteSeparator) {
    EXPECT_EQ(FormatNumber(-1.5_ext, kArabicSeparator), "-1\u066B5");
    EXPECT_EQ(FormatNumber(1.5e-7_ext, kArabicSeparator), "1\u066B5E-7");
}

// Regression: a NaN whose payload lies below the top 16 significand bits was shown as "INF".
TEST(FormatNumber, NaNWithLowPayloadShowsAsNaN) {
    EXPECT_EQ(FormatNumber(Extended::FromBits(0xFFFF, 0x8000000000001200)), "NAN");
}

TEST(FormatNumber, UnnormalEncodingsShowAsNaN) {
    // Exponent field set, integer bit clear: the arithmetic refuses such an operand.
    EXPECT_EQ(FormatNumber(Extended::FromBits(0x3FFF, 0x4000000000000000)), "NAN");
}

// Differential test over the whole range: the nine digits must be the correctly rounded 18-digit
// form (glibc's printf) rounded half up, except where that form lies within a few units of a
// half-way point, where the scaling's own roundings may decide either way.
TEST(FormatNumber, MatchesAnIndependentConversionAwayFromHalfWayPoints) {
    TARVENIC_NEEDS_DECIMAL_REFERENCE();
#if TARVENIC_HAS_DECIMAL_REFERENCE  // printf's long double must hold the value
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t significand = random() | (1ull << 63);
        const auto exponent = static_cast<std::uint16_t>(1 + random() % 0x7FFE);
        const Extended value = Extended::FromBits(exponent, significand);

        char reference[64];  // d.ddddddddddddddddde±x: 18 correctly rounded digits
        std::snprintf(reference, sizeof reference, "%.17Le", static_cast<long double>(value));
        std::string digits18 = std::string(1, reference[0]) + std::string(reference + 2, 17);
        const int decimalExponent = std::atoi(std::strchr(reference, 'e') + 1) + 1;
        const std::uint64_t tail = std::stoull(digits18.substr(9));
        if (tail >= 499999997 && tail <= 500000003) continue;

        std::uint64_t nine = std::stoull(digits18.substr(0, 9)) + (tail >= 500000000);
        int expectedExponent = decimalExponent;
        if (nine == 1000000000) {
            nine = 1;
            ++expectedExponent;
        }
        std::string expected = std::to_string(nine);
        expected.erase(expected.find_last_not_of('0') + 1);

        const DecimalForm form = ToDecimalForm(value);
        ASSERT_EQ(form.Digits(), expected) << Hex(value);
        ASSERT_EQ(form.exponent, expectedExponent) << Hex(value);
    }
#endif
}

// The nine digits as the IEEE operations give them: the magnitude scaled toward 10^18 and rounded
// to an integer, a tenth of that (rounded again) when it has 19 digits. For a positive normal value.
DecimalForm DecimalFormByIeeeOperations(Extended value) {
    int exponent = ((value.BiasedExponent() - Extended::kExponentBias) * 19728 >> 16) + 1;
    auto scaled = [&] { return ieee::RoundToInteger(ScaleByPowerOfTen(value, 18 - exponent)); };
    Extended s = scaled();
    while (s < kSmallPowersOfTen[17]) {
        --exponent;
        s = scaled();
    }
    if (s >= kSmallPowersOfTen[18]) {
        s = ieee::RoundToInteger(ieee::Divide(s, 10));
        ++exponent;
        if (s >= kSmallPowersOfTen[18]) {
            s = kSmallPowersOfTen[17];
            ++exponent;
        }
    }
    const std::uint64_t eighteen = s.Significand() >> (63 - (s.BiasedExponent() - Extended::kExponentBias));
    std::uint64_t nine = eighteen / 1000000000 + (eighteen % 1000000000 >= 500000000);
    if (nine == 1000000000) {
        nine = 100000000;
        ++exponent;
    }
    DecimalForm form;
    std::string digits = std::to_string(nine);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::memcpy(form.digits, digits.data(), digits.size());
    form.digitCount = static_cast<std::uint8_t>(digits.size());
    form.exponent = static_cast<std::int16_t>(exponent);
    return form;
}

// ToDecimalForm compares the scaled value, and takes a tenth of one with 19 digits, as an integer;
// that must round exactly as the IEEE operations do. The roundings only show where they decide the
// ninth digit, so the values are scaled from 18- and 19-digit numbers just beside a ninth digit's
// halfway point (...499999999.5 and ...4999999995), nudged by a few units in the last place, at the
// magnitudes a panel shows and across the range.
TEST(FormatNumber, IntegerStepsRoundAsTheIeeeOperations) {
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t nineDigits = 100000000 + random() % 900000000;
        const std::uint64_t eighteen = nineDigits * 1000000000 + 499999999;
        const bool nineteenDigits = i % 2 != 0 && nineDigits < 1800000000;
        const Extended whole =
            nineteenDigits ? Extended(eighteen * 10 + 4 + random() % 3) : Extended(eighteen);
        const Extended beside = ieee::Add(whole, nineteenDigits ? 0.0 : 0.5);
        const int n =
            i % 4 < 3 ? static_cast<int>(random() % 40) - 35 : static_cast<int>(random() % 9800) - 4900;
        const Extended scaled = ScaleByPowerOfTen(beside, n);
        const auto ulps = static_cast<std::int64_t>(random() % 7) - 3;
        const Extended value = Extended::FromBits(scaled.SignAndExponent(), scaled.Significand() + ulps);
        if (!IsFinite(value) || value.BiasedExponent() == 0) continue;

        const DecimalForm expected = DecimalFormByIeeeOperations(value);
        const DecimalForm form = ToDecimalForm(value);
        ASSERT_EQ(form.Digits(), expected.Digits()) << Hex(value);
        ASSERT_EQ(form.exponent, expected.exponent) << Hex(value);
    }
}

// --- ParseNumber ---------------------------------------------------------------------------------

struct ParseCase {
    const char* name;
    std::string text;
    std::optional<Extended> value;  // nullopt: invalid
};
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

const ParseCase kParseCases[] = {
    {"Empty", "", std::nullopt},
    {"OnlySpaces", "   ", std::nullopt},
    {"SpacesAround", "  12  ", 12},
    {"LeadingTab", "\t12", std::nullopt},
    {"TrailingTab", "12\t", std::nullopt},
    {"LoneSeparator", ".", 0},
    {"NegativeZero", "-0", -0.0_ext},
    {"NegativeLoneSeparator", "-.", -0.0_ext},
    {"PlusSign", "+5", 5},
    {"TrailingSeparator", "5.", 5},
    {"LeadingSeparator", ".5", 0.5_ext},
    {"ExponentWithoutDigits", "1E", 1},
    {"ExponentSignWithoutDigits", "1e+", 1},
    {"NegativeExponentSignWithoutDigits", "1e-", 1},
    {"ExponentWithoutMantissa", "e5", std::nullopt},
    {"SeparatorThenExponent", ".e5", 0},
    {"LoneSign", "-", std::nullopt},
    {"SignThenExponent", "+e1", std::nullopt},
    {"UnderflowToZero", "1e-4999", 0},
    {"ExponentOfFiveThousand", "1e-5000", std::nullopt},
    {"ExponentWithLeadingZero", "1e0500", ScaleByPowerOfTen(1, 500)},
    {"ManyLeadingZerosInExponent", "1e00000000004", 10000},
    {"ExponentAtTopOfRange", "1e4932", ScaleByPowerOfTen(1, 4932)},
    {"OverflowAboveTop", "1.2e4932", std::nullopt},
    {"OverflowOnePowerUp", "1e4933", std::nullopt},
    {"Denormal", "1e-4940", ScaleByPowerOfTen(1, -4940)},
    {"NineteenDigitsExact", "9999999999999999999", 9999999999999999999.0_ext},
    {"LargestExactWholeNumber", "18446744073709551615", 18446744073709551615.0_ext},
    {"BlankAfterSign", "- 5", std::nullopt},
    {"TwoSigns", "--5", std::nullopt},
    {"TrailingSign", "5-", std::nullopt},
    {"ThousandsBlank", "1 000", std::nullopt},
    {"Hexadecimal", "0x10", std::nullopt},
    {"Infinity", "INF", std::nullopt},
    {"NotANumber", "NAN", std::nullopt},
    {"OtherSeparator", "1,5", std::nullopt},
    {"SecondSeparator", "1.5.", std::nullopt},
    {"BlankBeforeExponent", "1 e5", std::nullopt},
    {"TwoExponentSigns", "1e+-5", std::nullopt},
    {"NoBreakSpace", "\u00a012", std::nullopt},
    {"EmbeddedNul", std::string("1\0", 2), std::nullopt},
    {"ExponentOverFiveHundredTakesNoMoreDigits", "1e50000", std::nullopt},
    {"HugeDigitStringOverflowsEvenWithFraction", "1" + std::string(5000, '0') + "e-4999", std::nullopt},
    {"LongFractionOfZeros", "0." + std::string(100000, '0'), 0},
};

class ParseExamples : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseExamples, ValueOrConvertError) {
    const ParseCase& c = GetParam();
    if (c.value) {
        EXPECT_SAME_BITS(ParseNumber(c.text), *c.value);
        return;
    }
    try {
        const Extended value = ParseNumber(c.text);
        ADD_FAILURE() << "accepted as " << Hex(value);
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.KindName(), "EConvertError");
        if (c.text.size() < 100) {
            EXPECT_EQ(e.Message(), Quoted(c.text));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grammar, ParseExamples, ::testing::ValuesIn(kParseCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(ParseNumber, ShowsAcceptedEdgeValuesAsExpected) {
    EXPECT_EQ(FormatNumber(ParseNumber("1e4932")), "1E4932");
    EXPECT_EQ(FormatNumber(ParseNumber("1e0500")), "1E500");
    EXPECT_NE(ParseNumber("1e-4940"), 0);  // a given value in a solve, though shown as 0
    EXPECT_EQ(FormatNumber(ParseNumber("1e-4940")), "0");
    EXPECT_EQ(FormatNumber(ParseNumber("2.000000005")), "2.00000001");
}

std::string ConvertMessage(const std::string& text, DecimalSeparator sep = {}) {
    try {
        ParseNumber(text, sep);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return "(accepted)";
}

TEST(ParseNumber, MessageNeverExceeds4096Characters) {
    // The template adds 38 characters, and the two invisible marks around the text count for
    // nothing: a text of 4058 characters still fits, 4059 do not.
    const std::string fits(4058, 'x');
    EXPECT_EQ(ConvertMessage(fits), Quoted(fits));
    EXPECT_EQ(ConvertMessage(std::string(4059, 'x')), "Format result longer than 4096 characters");

    // Characters are counted, not bytes: 4058 micro signs are 8116 bytes and still fit.
    std::string micro;
    for (int i = 0; i < 4058; ++i) micro += "\u00b5";
    EXPECT_EQ(ConvertMessage(micro), Quoted(micro));
    EXPECT_EQ(ConvertMessage(micro + "\u00b5"), "Format result longer than 4096 characters");
}

// Digit strings beyond 2^64 accumulate with one rounding per step; no digit is dropped.
Extended AccumulateStepByStep(const std::string& digits) {
    Extended acc = 0;
    for (const char d : digits) {
        acc = ieee::Multiply(acc, 10);
        acc = ieee::Add(acc, d - '0');
    }
    return acc;
}

TEST(ParseNumber, LongDigitStringsRoundAtEveryStep) {
    EXPECT_SAME_BITS(ParseNumber("123456789012345678901234567890"),
                     AccumulateStepByStep("123456789012345678901234567890"));
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        std::string digits;
        const int length = 19 + static_cast<int>(random() % 30);
        for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + random() % 10);
        ASSERT_TRUE(SameBits(ParseNumber(digits), AccumulateStepByStep(digits))) << digits;
    }
}

// Where the digits form a whole number below 2^64 and the scale is within ±27, the result is the
// text's value rounded once: exactly what glibc's correctly rounded strtold gives.
TEST(ParseNumber, IsCorrectlyRoundedWhereExactDigitsMeetExactPowers) {
    TARVENIC_NEEDS_DECIMAL_REFERENCE();
    std::mt19937_64 random(7);
    auto digitString = [&](int count) {
        std::string s;
        for (int k = 0; k < count; ++k) s += static_cast<char>('0' + random() % 10);
        return s;
    };
    for (int i = 0; i < 200000; ++i) {
        const int integerDigits = static_cast<int>(random() % 20);
        const int fractionDigits = static_cast<int>(random() % (20 - integerDigits));
        if (integerDigits + fractionDigits == 0) continue;  // "." alone: strtold reads nothing
        const int exponent = static_cast<int>(random() % 55) - 27 + fractionDigits;
        std::string text = random() % 2 ? "-" : "";
        text += digitString(integerDigits) + "." + digitString(fractionDigits);
        if (random() % 4 != 0) text += "e" + std::to_string(exponent);
        ASSERT_TRUE(SameBits(ParseNumber(text), Strtold(text))) << text;
    }
}

// --- Decimal separator ---------------------------------------------------------------------------

TEST(DecimalSeparator, FromLocaleTextTakesOneCharacterElsePoint) {
    const struct {
        const char* text;
        char32_t separator;
    } cases[] = {
        {",", U','},        {".", U'.'},           {"", U'.'},
        {",,", U'.'},       {"\u066B", U'\u066B'},  // one character of two bytes
        {"\xC2", U'.'},                             // truncated UTF-8
        {"\xC0\xAE", U'.'},                         // overlong encoding of "."
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecimalSeparator::FromLocaleText(c.text).Character(), c.separator);
    }
}

TEST(DecimalSeparator, ANonCharacterGivesThePoint) {
    for (const char32_t c : {U'\0', char32_t{0xD800}, char32_t{0x110000}}) {
        EXPECT_EQ(DecimalSeparator(c), DecimalSeparator()) << static_cast<unsigned>(c);
    }
    EXPECT_EQ(DecimalSeparator().Utf8(), ".");
    EXPECT_EQ(kArabicSeparator.Utf8(), "\u066B");
}

TEST(ParseNumber, CommaSeparatorRejectsThePoint) {
    EXPECT_SAME_BITS(ParseNumber("1,5e3", kComma), 1500.0_ext);
    EXPECT_SAME_BITS(ParseNumber(",5", kComma), 0.5_ext);
    EXPECT_EQ(ConvertMessage("1.5", kComma), Quoted("1.5"));
}

TEST(ParseNumber, ChangedSeparatorRejectsTextsWrittenBefore) {
    const std::string written = FormatNumber(1.5_ext, kComma);
    EXPECT_EQ(written, "1,5");
    EXPECT_EQ(ConvertMessage(written), Quoted("1,5"));
}

TEST(ParseNumber, MultiByteSeparatorIsMatchedWhole) {
    EXPECT_SAME_BITS(ParseNumber("1\u066B5", kArabicSeparator), 1.5_ext);
    EXPECT_EQ(ConvertMessage("1\xD9", kArabicSeparator), Quoted("1\xD9"));
}

// --- The quoted text's direction ------------------------------------------------------------------

// The code points of a UTF-8 text (valid UTF-8 only).
std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool IsParagraphSeparator(char32_t c) {
    return c == U'\n' || c == U'\r' || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2029;
}

// How many isolates enclose each code point, by the matching rule of the bidirectional algorithm:
// an initiator (U+2066 to U+2068) opens one for what follows it, a U+2069 closes the innermost open
// one and one with none open does nothing, and a paragraph separator closes them all. Embeddings
// and overrides opened inside an isolate end with it, so a character outside every isolate is
// reordered by nothing the isolated text holds.
std::vector<int> IsolateDepths(const std::u32string& text) {
    std::vector<int> depths;
    int open = 0;
    for (const char32_t c : text) {
        if (c == 0x2069 && open > 0) --open;
        if (IsParagraphSeparator(c)) open = 0;
        depths.push_back(open);
        if (c >= 0x2066 && c <= 0x2068) ++open;
    }
    return depths;
}

// Hostile texts try to reach the program's words: an override left open, closings of isolates that
// were never opened, isolates left open, a new paragraph that starts with an override.
TEST(ConvertMessage, TheQuotedTextCannotReorderTheProgramsWords) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"Letters", "abc"},
        {"RightToLeftLetters", "\u05e9\u05dc\u05d5\u05dd 12"},
        {"OverrideLeftOpen", "\u202eabc"},
        {"EmbeddingLeftOpen", "\u202babc\u202a"},
        {"ClosesAnIsolateNeverOpened", "\u2069\u202eabc"},
        {"ClosesThreeNeverOpened", "\u2069\u2069x\u2069\u202e"},
        {"LeavesIsolatesOpen", "\u2067\u2066\u202ex"},
        {"OpensClosesAndClosesMore", "\u2068a\u2069\u2069\u202eb"},
        {"NewParagraphWithOverride", "a\n\u202eb"},
        {"ParagraphSeparatorThenClosing", "\u2067a\u2029\u2069\u202eb"},
        {"OnlySeparators", "\r\n"},
    };
    const std::u32string suffix = CodePoints("' is not a valid floating point value");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u32string message = CodePoints(ConvertMessage(c.text));
        const std::u32string text = CodePoints(c.text);
        ASSERT_GE(message.size(), 1 + text.size() + suffix.size());
        ASSERT_EQ(message.substr(message.size() - suffix.size()), suffix);
        const std::vector<int> depths = IsolateDepths(message);
        EXPECT_EQ(depths.front(), 0);  // the opening quote
        for (std::size_t i = message.size() - suffix.size(); i < message.size(); ++i) {
            EXPECT_EQ(depths[i], 0) << "program's character " << i;
        }
        // Every character of the text is inside an isolate, its own characters in their order.
        std::u32string kept;
        for (std::size_t i = 1; i < message.size() - suffix.size(); ++i) {
            const char32_t ch = message[i];
            const bool isolateMark = ch >= 0x2066 && ch <= 0x2069;  // themselves outside what they enclose
            if (!IsParagraphSeparator(ch) && !isolateMark) {
                EXPECT_GE(depths[i], 1) << "text's character " << i;
            }
            if (ch != 0x2068 && ch != 0x2069) kept += ch;
        }
        std::u32string textWithoutMarks;
        for (const char32_t ch : text) {
            if (ch != 0x2068 && ch != 0x2069) textWithoutMarks += ch;
        }
        EXPECT_EQ(kept, textWithoutMarks);
    }
    // The marks the contract names, exactly.
    EXPECT_EQ(IsolateDirection("abc"), "\u2068abc\u2069");
    EXPECT_EQ(IsolateDirection("\u2069x"), "\u2068\u2068\u2069x\u2069");
    EXPECT_EQ(IsolateDirection("\u2067x"), "\u2068\u2067x\u2069\u2069");
    EXPECT_EQ(IsolateDirection("a\nb"), "\u2068a\u2069\n\u2068b\u2069");
}

}  // namespace
}  // namespace tarvenic
