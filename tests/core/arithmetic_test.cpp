/*
 * Holds the arithmetic to exact bits and exact errors, not to closeness. Named cases drive two
 * parameterized suites: in one a lambda must return a given encoding, in the other it must throw
 * an EMathError of a given kind and text. The lambdas put each call off until the test body runs,
 * so that a throw lands in its own test and not in the building of the tables. Two plain tests
 * then tie Rescale to IntegerPower over a range of distances and pin the rounding of the square
 * root.
 */
#include "core/arithmetic.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/errors.h"
#include "tests/core/exact_decimal.h"
#include "tests/core/test_support.h"

namespace tarvenic {
namespace {

using namespace testing::literals;
using testing::NextDown;
using Limits = std::numeric_limits<Extended>;

// The extended values nearest to 0.001, 1e-15 and 0.1 (each 1 / 10^n rounded once).
constexpr Extended kNearestThousandth = Extended::FromBits(0x3FF5, 0x83126E978D4FDF3B);
constexpr Extended kNearestFemto = Extended::FromBits(0x3FCD, 0x901D7CF73AB0ACD9);
// The binary digits of 0.1 repeat as 1100 without end, so the last hex digit rounds up from C to D
// and this value lies slightly above 0.1.
constexpr Extended kNearestTenth = Extended::FromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);
const Extended kThird = ieee::Divide(1, 3);

using ExactCase = testing::ComputedCase;

class ExactResults : public ::testing::TestWithParam<ExactCase> {};

// Compares encodings because equality by value would take -0 for 0, and a pseudo-denormal for the
// normal encoding of the same number; several cases turn on just that difference.
TEST_P(ExactResults, BitForBit) { EXPECT_SAME_BITS(GetParam().compute(), GetParam().expected); }

// Rescale(v, from, to) yields v × 10^(from - to): 5 moved from 10^6 to 10^-3 is 5 × 10^9. Each
// case's name becomes part of a test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    IntegerPowerAndRescale, ExactResults,
    ::testing::Values(
        ExactCase{"PowerZeroIsOne", [] { return IntegerPower(0, 0); }, 1},
        ExactCase{"SquareOfNegative", [] { return IntegerPower(-3, 2); }, 9},
        ExactCase{"SquareOfZero", [] { return IntegerPower(0, 2); }, 0},
        ExactCase{"TenToTheTwentySevenIsExact", [] { return IntegerPower(10, 27); },
                  1000000000000000000000000000.0_ext},
        // 10^-n is the exact 10^n inverted once: the value nearest to 10^-n.
        ExactCase{"TenToMinusThreeIsNearest", [] { return IntegerPower(10, -3); }, kNearestThousandth},
        ExactCase{"TenToMinusFifteenIsNearest", [] { return IntegerPower(10, -15); }, kNearestFemto},
        ExactCase{"SquareRoundedOnce", [] { return IntegerPower(kThird, 2); },
                  ieee::Multiply(kThird, kThird)},
        ExactCase{"SquareThatUnderflowsIsZero", [] { return IntegerPower(1e-3000_ext, 2); }, 0},
        // An encoding the arithmetic never makes comes out as one times it: the pseudo-denormal
        // 2^-16382 as its normal encoding. So with the unit unchanged.
        ExactCase{"FirstPowerOfPseudoDenormalIsPacked",
                  [] { return IntegerPower(Extended::FromBits(0, Extended::kIntegerBit), 1); },
                  Limits::min()},
        ExactCase{"RescalePseudoDenormalToSameExponentPacks",
                  [] { return Rescale(Extended::FromBits(0, Extended::kIntegerBit), 3, 3); }, Limits::min()},
        ExactCase{"RescaleDenormalToSameExponentKeepsBits",
                  [] { return Rescale(Limits::denorm_min(), 0, 0); }, Limits::denorm_min()},
        ExactCase{"RescaleToSameExponentKeepsBits", [] { return Rescale(kThird, -6, -6); }, kThird},
        ExactCase{"RescaleToSmallerUnitIsExact", [] { return Rescale(5, 6, -3); }, 5e9_ext},
        ExactCase{"RescaleKeepsSign", [] { return Rescale(-2, 3, 0); }, -2000},
        ExactCase{"RescaleNegativeZero", [] { return Rescale(-0.0_ext, 0, -9); }, -0.0_ext},
        ExactCase{"RescaleZeroToLargerUnit", [] { return Rescale(0, -9, 6); }, 0},
        ExactCase{"RescaleToLargerUnitMultipliesByNearestReciprocal", [] { return Rescale(1, 0, 3); },
                  kNearestThousandth},
        // 10 × nearest(0.01) is one unit in the last place below nearest(0.1), which 10 / 100
        // would give: the move to a larger unit multiplies, it does not divide.
        ExactCase{"RescaleDoesNotDivide", [] { return Rescale(10, 0, 2); }, NextDown(kNearestTenth)},
        ExactCase{"RescaleUnderflowIsSilent", [] { return Rescale(Limits::denorm_min(), 0, 3); }, 0}),
    [](const auto& test) { return std::string(test.param.name); });

struct FaultCase {
    const char* name;
    std::function<Extended()> compute;
    // Compared with KindName(), so an error of a sibling kind fails the test even though the catch
    // takes every EMathError.
    const char* kind;
    // Has no final period; the error box texts expected of Calculator end in one.
    const char* message;
};
// Without this overload GoogleTest would print a failing case as raw bytes. It is found through
// the namespace of FaultCase, so the two must stay together.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class Faults : public ::testing::TestWithParam<FaultCase> {};

// An exception that is not an EMathError passes the handler, and GoogleTest reports it as a
// failure of this case.
TEST_P(Faults, RaiseTheirKindAndMessage) {
    const FaultCase& c = GetParam();
    try {
        const Extended result = c.compute();
        ADD_FAILURE() << "no error, result " << testing::Hex(result);
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.KindName(), c.kind);
        EXPECT_STREQ(e.what(), c.message);
    }
}

// Zero by zero is an invalid operation, not a zero divide, and a divisor of -0 counts as zero. The
// overflow cases pass the largest finite value, near 1.19e4932: 1e3000 squared would be 1e6000.
INSTANTIATE_TEST_SUITE_P(
    CheckedOperations, Faults,
    ::testing::Values(FaultCase{"RootOfNegative", [] { return SquareRoot(-1); }, "EInvalidOp",
                                "Invalid floating point operation"},
                      FaultCase{"ZeroByZero", [] { return Divide(0, 0); }, "EInvalidOp",
                                "Invalid floating point operation"},
                      FaultCase{"DivideByZero", [] { return Divide(1, 0); }, "EZeroDivide",
                                "Floating point division by zero"},
                      FaultCase{"DivideByNegativeZero", [] { return Divide(-1, -0.0_ext); }, "EZeroDivide",
                                "Floating point division by zero"},
                      FaultCase{"QuotientOverflows", [] { return Divide(Limits::max(), 0.5_ext); },
                                "EOverflow", "Floating point overflow"},
                      FaultCase{"ProductOverflows", [] { return Multiply(1e4000_ext, 1e4000_ext); },
                                "EOverflow", "Floating point overflow"},
                      FaultCase{"SquareOverflows", [] { return IntegerPower(1e3000_ext, 2); }, "EOverflow",
                                "Floating point overflow"},
                      FaultCase{"RescaleNearTopToSmallerUnit", [] { return Rescale(Limits::max(), 0, -3); },
                                "EOverflow", "Floating point overflow"},
                      FaultCase{"ReciprocalOfZeroPower", [] { return IntegerPower(0, -1); }, "EZeroDivide",
                                "Floating point division by zero"}),
    [](const auto& test) { return std::string(test.param.name); });

// Rescale takes its factors from a table; each must be the power IntegerPower computes.
TEST(Rescale, FactorIsIntegerPowerOfTenForEveryDistance) {
    for (int d = -40; d <= 40; ++d) {
        // With 1 as the value the product is the factor itself, so a wrong table entry shows
        // undisturbed by rounding.
        EXPECT_SAME_BITS(Rescale(1, d, 0), IntegerPower(10, d)) << "10^" << d;
        // The same distance, now reached through the target exponent: 0 - (-d) = d. One third has
        // no short significand, so this also checks that the product is rounded as Multiply rounds
        // it.
        EXPECT_SAME_BITS(Rescale(kThird, 0, -d), Multiply(kThird, IntegerPower(10, d))) << "10^" << d;
    }
}

// Minus zero is not below zero, so it must come back with its sign and not raise the EInvalidOp
// that -1 does.
TEST(SquareRoot, IsCorrectlyRoundedAndKeepsNegativeZero) {
    EXPECT_SAME_BITS(SquareRoot(2), Extended::FromBits(0x3FFF, 0xB504F333F9DE6484));  // √2 rounded down
    EXPECT_SAME_BITS(SquareRoot(-0.0_ext), -0.0_ext);
}

}  // namespace
}  // namespace tarvenic
