// The tests' decimal constants (tests/core/exact_decimal.h): known bits at the edges of the format,
// and, where glibc's correctly rounded strtold reads the x87 format, the same bits as strtold on
// random texts across the whole range.
#include "tests/core/exact_decimal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "tests/core/test_support.h"

namespace tarvenic {
namespace {

using testing::ExactDecimal;

struct DecimalCase {
    const char* name;
    const char* text;
    Extended expected;
};

// Significands hold 64 bits, so just above 2^64 neighbouring values are 2 apart. 2^64 + 1 is half
// way and goes down to the even significand 0x8000000000000000; 2^64 + 3 is half way and goes up
// to the even 0x8000000000000002. The smallest denormal is 2^-16445, about 3.645e-4951, and half
// of it about 1.823e-4951, so 1.82e-4951 must fall to zero.
const DecimalCase kDecimalCases[] = {
    {"Tenth", "0.1", Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
    {"JustAboveTwo", "2.000000005", Extended::FromBits(0x4000, 0x800000055E63B88C)},
    {"WidestWholeSignificand", "18446744073709551615", Extended::FromBits(0x403E, ~std::uint64_t{0})},
    {"TieRoundsDownToEven", "18446744073709551617", Extended::FromBits(0x403F, 0x8000000000000000)},
    {"TieRoundsUpToEven", "18446744073709551619", Extended::FromBits(0x403F, 0x8000000000000002)},
    {"FarBelowBinary64", "1.5e-4000", Extended::FromBits(0x0C17, 0xEA5C2D4976D408A0)},
    {"SmallestNormal", "3.3621031431120935063e-4932", std::numeric_limits<Extended>::min()},
    {"NearestIsTheSmallestDenormal", "3.6e-4951", std::numeric_limits<Extended>::denorm_min()},
    {"BelowHalfTheSmallestDenormal", "1.82e-4951", Extended::FromBits(0, 0)},
    {"BeyondTheLargest", "1e4933", std::numeric_limits<Extended>::infinity()},
};

TEST(ExactDecimal, GivesTheNearestValueAtTheEdges) {
    for (const DecimalCase& c : kDecimalCases) {
        SCOPED_TRACE(c.name);
        EXPECT_SAME_BITS(ExactDecimal(c.text), c.expected);
    }
}

TEST(ExactDecimal, MatchesStrtold) {
    TARVENIC_NEEDS_DECIMAL_REFERENCE();
#if TARVENIC_HAS_DECIMAL_REFERENCE
    // The fixed seed gives the same 1000 texts on every run, so a failing text comes back.
    std::mt19937_64 random(20261216);
    for (int i = 0; i < 1000; ++i) {
        std::string digits;
        // 1 to 25 digits: the longest texts carry more than a 64-bit significand can hold and
        // force rounding.
        for (int n = 1 + static_cast<int>(random() % 25); n > 0; --n)
            digits += static_cast<char>('0' + random() % 10);
        // A single digit leaves nothing after the point, as in "7.e-12". The exponent runs from
        // -4960 to 4939, past both ends of the format, so zero and infinity are reached too.
        const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" +
                                 std::to_string(static_cast<int>(random() % 9900) - 4960);
        ASSERT_TRUE(testing::SameBits(ExactDecimal(text), Extended(std::strtold(text.c_str(), nullptr))))
            << text << ": " << testing::Hex(ExactDecimal(text));
    }
#endif
}

}  // namespace
}  // namespace tarvenic
