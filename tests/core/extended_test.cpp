// The extended arithmetic on its own: worked cases that must give the same bits on every processor,
// the 128-bit helpers in both builds, conversions from the compiler's types, and independence from the
// x87 control word.
#include "core/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/arithmetic.h"
#include "core/number_text.h"
#include "core/solve.h"
#include "core/wide.h"
#include "tests/core/extended_operands.h"
#include "tests/core/test_support.h"
#include "tests/core/x87_reference.h"

namespace tarvenic {
namespace {

using testing::Hex;
using testing::SameBits;
using Limits = std::numeric_limits<Extended>;

// The first argument holds the sign in bit 15 and the biased exponent below it; the second is the
// significand with its integer bit written out. A normal value is m × 2^(e - 16383 - 63), so
// Bits(0x3FFF, 0x8000000000000000) is 1.
constexpr Extended Bits(std::uint16_t se, std::uint64_t m) { return Extended::FromBits(se, m); }

// The NaN the x87 produces for an invalid operation: negative, quiet and with no payload. The
// cases compare bits, so a positive NaN would fail them.
const Extended kDefaultNaN = Bits(0xFFFF, 0xC000000000000000);

using OperationCase = testing::ComputedCase;

// Holds no state; it only ties the table of cases to the test body.
class Operations : public ::testing::TestWithParam<OperationCase> {};

// The operation runs here, when compute is called, and not while the table is being built.
TEST_P(Operations, GiveTheX87Bits) { EXPECT_SAME_BITS(GetParam().compute(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Worked, Operations,
    ::testing::Values(
        OperationCase{"ThirdRoundsDown", [] { return ieee::Divide(1, 3); }, Bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
        OperationCase{"TwoThirdsRoundsUp", [] { return ieee::Divide(2, 3); },
                      Bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
        // 2^63 + 1 and 1 + 2^-64: the sum's last bit is a tie, kept even.
        OperationCase{"TieToEvenStaysDown", [] { return ieee::Add(1, Bits(0x3FBF, 0x8000000000000000)); }, 1},
        OperationCase{
            "TieToEvenGoesUp",
            [] { return ieee::Add(Bits(0x3FFF, 0x8000000000000001), Bits(0x3FBF, 0x8000000000000000)); },
            Bits(0x3FFF, 0x8000000000000002)},
        OperationCase{"CancellationIsExact",
                      [] { return ieee::Subtract(Bits(0x3FFF, 0x8000000000000001), 1); },
                      Bits(0x3FC0, 0x8000000000000000)},
        OperationCase{"EqualValuesCancelToPlusZero", [] { return ieee::Subtract(-2.5, -2.5); }, 0},
        OperationCase{"NegativeZerosAddToNegativeZero", [] { return ieee::Add(-0.0, -0.0); }, -0.0},
        OperationCase{"ProductUnderflowsToDenormal", [] { return ieee::Multiply(Limits::min(), 0.5); },
                      Bits(0x0000, 0x4000000000000000)},
        OperationCase{"DenormalTieRoundsToEven",
                      [] { return ieee::Multiply(Bits(0x0000, 0x0000000000000003), 0.5); }, Bits(0x0000, 2)},
        OperationCase{"DenormalRoundsUpToSmallestNormal",
                      [] { return ieee::Multiply(Bits(0x0001, 0xFFFFFFFFFFFFFFFF), 0.5); }, Limits::min()},
        OperationCase{"HalfOfSmallestDenormalIsZero", [] { return ieee::Divide(Limits::denorm_min(), -2); },
                      -0.0},
        OperationCase{"PseudoDenormalIsReadAsItsValue",
                      [] { return ieee::Multiply(Bits(0x0000, 0x8000000000000000), 1); }, Limits::min()},
        OperationCase{"ProductOverflowsToInfinity", [] { return ieee::Multiply(Limits::max(), -2); },
                      -Limits::infinity()},
        OperationCase{"QuotientByZeroIsSignedInfinity", [] { return ieee::Divide(-1, 0); },
                      -Limits::infinity()},
        OperationCase{"ZeroTimesInfinityIsDefaultNaN", [] { return ieee::Multiply(0, Limits::infinity()); },
                      kDefaultNaN},
        OperationCase{"InfinityMinusInfinityIsDefaultNaN",
                      [] { return ieee::Subtract(Limits::infinity(), Limits::infinity()); }, kDefaultNaN},
        OperationCase{"RootOfNegativeIsDefaultNaN", [] { return ieee::SquareRoot(-4); }, kDefaultNaN},
        OperationCase{"UnnormalOperandIsDefaultNaN",
                      [] { return ieee::Add(Bits(0x3FFF, 0x4000000000000000), 1); }, kDefaultNaN},
        OperationCase{"SignallingNaNIsQuieted",
                      [] { return ieee::Multiply(Bits(0x7FFF, 0x8000000000000001), 2); },
                      Bits(0x7FFF, 0xC000000000000001)},
        OperationCase{
            "LargerNaNSignificandWins",
            [] { return ieee::Add(Bits(0x7FFF, 0xC000000000000001), Bits(0xFFFF, 0xC000000000000002)); },
            Bits(0xFFFF, 0xC000000000000002)},
        OperationCase{"RootOfTwo", [] { return ieee::SquareRoot(2); }, Bits(0x3FFF, 0xB504F333F9DE6484)},
        OperationCase{"RootOfDenormal", [] { return ieee::SquareRoot(Limits::denorm_min()); },
                      Bits(0x1FE0, 0xB504F333F9DE6484)},
        OperationCase{"RootOfLargest", [] { return ieee::SquareRoot(Limits::max()); },
                      Bits(0x5FFE, 0xFFFFFFFFFFFFFFFF)},
        OperationCase{"RoundHalfToEven", [] { return ieee::RoundToInteger(2.5); }, 2},
        OperationCase{"RoundSmallNegativeToNegativeZero", [] { return ieee::RoundToInteger(-0.25); }, -0.0},
        OperationCase{"LargestIntegerConvertsExactly", [] { return Extended(~std::uint64_t{0}); },
                      Bits(0x403E, 0xFFFFFFFFFFFFFFFF)},
        OperationCase{"MostNegativeIntegerConvertsExactly",
                      [] { return Extended(std::numeric_limits<std::int64_t>::min()); },
                      Bits(0xC03E, 0x8000000000000000)},
        OperationCase{"DoubleDenormalIsNormalHere", [] { return Extended(4.9406564584124654e-324); },
                      Bits(0x3BCD, 0x8000000000000000)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Compare, FollowsIeeeOrder) {
    // Equal in value though the bits differ, so comparing the fields alone would be wrong.
    EXPECT_TRUE(Extended(-0.0) == Extended(0));
    // A zero exponent field has the same scale as an exponent of 1, so with the integer bit set
    // both encodings are worth 2^-16382.
    EXPECT_TRUE(Bits(0x0000, 0x8000000000000000) == Limits::min());  // pseudo-denormal
    EXPECT_TRUE(Extended(-1) < Extended(-0.5));
    EXPECT_TRUE(Limits::denorm_min() > 0);
    EXPECT_TRUE(-Limits::infinity() < Limits::lowest());
    // A NaN is unordered even against itself; the next line makes sure that it is neither less nor
    // greater.
    EXPECT_FALSE(Limits::quiet_NaN() == Limits::quiet_NaN());
    EXPECT_FALSE(Limits::quiet_NaN() < 1 || Limits::quiet_NaN() > 1);
    // Identical bits, yet not equal: an unnormal is a refused encoding and compares as unordered,
    // like a NaN.
    EXPECT_FALSE(Bits(0x3FFF, 0x4000000000000000) == Bits(0x3FFF, 0x4000000000000000));  // unnormal
}

// The operations skip their sorting of operands for two normal numbers: every other encoding must
// be told apart from them.
TEST(Classification, NormalMeansExponentInRangeAndIntegerBitSet) {
    // The lower edge, with exponent field 1; the next line takes the upper edge, 0x7FFE, with the
    // sign set. The sign plays no part in the class.
    EXPECT_TRUE(IsNormal(Limits::min()));
    EXPECT_TRUE(IsNormal(Limits::lowest()));
    EXPECT_TRUE(IsNormal(-1));
    EXPECT_FALSE(IsNormal(0));
    EXPECT_FALSE(IsNormal(-0.0));
    EXPECT_FALSE(IsNormal(Limits::denorm_min()));
    // The integer bit is set but the exponent is 0, so testing that bit alone would let this
    // through.
    EXPECT_FALSE(IsNormal(Bits(0x0000, 0x8000000000000000)));  // pseudo-denormal
    // The reverse: the exponent is in range and the integer bit is clear, so testing the exponent
    // alone is not enough either.
    EXPECT_FALSE(IsNormal(Bits(0x3FFF, 0x4000000000000000)));  // unnormal
    // Infinity has its integer bit set, so only the upper limit on the exponent keeps it out.
    EXPECT_FALSE(IsNormal(Limits::infinity()));
    EXPECT_FALSE(IsNormal(-Limits::quiet_NaN()));
}

// The product and quotient helpers: the portable build against the compiler's 128-bit integers.
// Without them (32-bit targets) the portable build is the one in use, and every other test runs it.
#if defined(__SIZEOF_INT128__)
TEST(Wide, PortableHelpersMatchTheNativeOnes) {
    std::mt19937_64 random(128);
    // Values on both sides of the 32-bit boundary and at the top of the range, where carries
    // between half words are most likely to go wrong.
    const std::uint64_t edges[] = {
        0, 1, 2, 0xFFFFFFFF, 0x100000000, 0x8000000000000000, ~std::uint64_t{0}, ~std::uint64_t{0} - 1};
    std::vector<std::uint64_t> values(std::begin(edges), std::end(edges));
    // Shifted draws give operands of every width. With the 8 edges that makes 208 values and 43264
    // ordered pairs.
    for (int i = 0; i < 200; ++i) values.push_back(random() >> (random() % 64));
    for (const std::uint64_t a : values) {
        for (const std::uint64_t b : values) {
            ASSERT_EQ(wide::PortableMultiply(a, b), wide::NativeMultiply(a, b)) << a << " × " << b;
            // Zero is still checked as a factor above, but the remainder below is undefined for a
            // zero divisor.
            if (b == 0) continue;
            // A high word below the divisor is exactly what keeps the quotient under 2^64. With a
            // = 2^64 - 1 and b = 2, hi is 1 and the low word a ^ b is 2^64 - 3, so the quotient is
            // 2^64 - 2 and the remainder 1, close to the limit.
            const std::uint64_t hi = a % b;  // the quotient must fit 64 bits
            std::uint64_t r1 = 0, r2 = 0;
            ASSERT_EQ(wide::PortableDivide(hi, a ^ b, b, r1), wide::NativeDivide(hi, a ^ b, b, r2))
                << hi << ":" << (a ^ b) << " / " << b;
            // The remainders come back through the last argument, so the comparison of the
            // quotients does not cover them.
            ASSERT_EQ(r1, r2);
        }
    }
}
#endif

// long double converts exactly where it is the x87 format or binary128, and a binary128 or
// double-double (POWER) value with more bits rounds once to nearest even.
TEST(Conversion, LongDoubleRoundTrip) {
#if TARVENIC_LONG_DOUBLE_HOLDS_EXTENDED
    // One third fills the whole significand, and the others sit at the ends of the range, among
    // the denormals or at negative zero, where a conversion through a narrower type would lose
    // bits or the sign.
    const Extended values[] = {ieee::Divide(1, 3),
                               Limits::max(),
                               Limits::min(),
                               Limits::denorm_min(),
                               -Limits::infinity(),
                               -0.0,
                               Bits(0x0000, 0x0000000123456789)};
    for (const Extended x : values) EXPECT_SAME_BITS(Extended(static_cast<long double>(x)), x);
#endif
#if LDBL_MANT_DIG == 113 || LDBL_MANT_DIG == 106
    const long double tie = 1.0L + 0x1p-64L;  // half way between 1 and the next value: stays at 1
    // The tie goes to 1 because its significand is even.
    EXPECT_SAME_BITS(Extended(tie), 1);
    // The extra 2^-100 lies far below the rounding bit but breaks the tie upward. A conversion
    // that dropped the low bits before rounding would see the tie again and stay at 1.
    EXPECT_SAME_BITS(Extended(tie + 0x1p-100L), Bits(0x3FFF, 0x8000000000000001));
    // 2^-80 is well under half a unit in the last place, so the value goes back to -1 and not to
    // the next one away from zero.
    EXPECT_SAME_BITS(Extended(-1.0L - 0x1p-80L), -1);
    EXPECT_SAME_BITS(Extended(-0.0L), Bits(0x8000, 0));
#endif
#if LDBL_MANT_DIG == 113
    // Only binary128 reaches this far down; the exponent range of a double-double is that of
    // binary64. The smallest denormal is 2^-16445, so this is half of it, and the next line, at
    // three quarters of it, must round up.
    EXPECT_SAME_BITS(Extended(0x1p-16446L), 0);                       // half the smallest: tie to 0
    EXPECT_SAME_BITS(Extended(0x1.8p-16446L), Limits::denorm_min());  // above half
#endif
}

#if TARVENIC_HAS_X87_REFERENCE
// The core does not read the x87 control word: set to 53-bit precision or to rounding upward, every
// result stays the same bit for bit.
TEST(ControlWord, ResultsDoNotDependOnIt) {
    // The texts include a negative number, a denormal and one with 30 digits, more than the
    // significand can hold.
    const std::vector<std::string> texts = {"2.2",          "0.000125",
                                            "123456789012", "1e-9",
                                            "-47.5E3",      "123456789012345678901234567890",
                                            "1e-4940",      "3.3333333333333333333"};
    // Collects every result as text, so that whole runs can be compared with one equality and a
    // mismatch shows the differing entries.
    auto run = [&texts] {
        std::vector<std::string> out;
        for (const std::string& t : texts) {
            const Extended v = ParseNumber(t);
            // Hex exposes every bit, which the formatted text may hide. Abs comes before the root
            // because -47.5E3 would otherwise give only the default NaN.
            out.push_back(Hex(v) + " " + FormatNumber(v) + " " + Hex(Rescale(v, 0, 3)) + " " +
                          Hex(Divide(v, 3)) + " " + Hex(SquareRoot(Abs(v))) + " " + Hex(IntegerPower(v, 2)));
        }
        // Created inside the lambda from a fixed seed, so each run draws the same operands; a
        // source shared between runs would go on with new ones, and the lists would differ for
        // that reason alone.
        testing::OperandSource source(5);
        for (int i = 0; i < 2000; ++i) {
            // Even turns draw additive pairs and odd turns draw pairs for products and quotients,
            // and each pair goes through all the operations.
            const auto [a, b] = source.Pair(i % 2 == 0);
            out.push_back(Hex(ieee::Add(a, b)) + Hex(ieee::Subtract(a, b)) + Hex(ieee::Multiply(a, b)) +
                          Hex(ieee::Divide(a, b)) + Hex(ieee::SquareRoot(a)) + Hex(ieee::RoundToInteger(a)));
        }
        // The panel is new in each run as well, so nothing solved under one control word is
        // carried into the next.
        QuantityPanel panel;
        panel.rows[Quantity::R].text = "10";
        panel.rows[Quantity::W].text = "2.2";
        Solve(panel);
        for (const QuantityRow& row : panel.rows) out.push_back(row.text);
        return out;
    };
    // Taken before the loop changes the control word, so this run is the baseline for both
    // settings.
    const std::vector<std::string> expected = run();
    for (const std::uint16_t word : {x87::ControlWord::kDouble, x87::ControlWord::kUpward}) {
        // A named object, so that it lives through the run below; an unnamed temporary would be
        // destroyed before run() is called.
        x87::ControlWord set(word);
        EXPECT_EQ(run(), expected) << "control word " << std::hex << word;
    }
}
#endif

}  // namespace
}  // namespace tarvenic
