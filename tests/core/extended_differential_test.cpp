// The software arithmetic against the x87 unit, bit for bit, on random and edge operands.
//
// TARVENIC_DIFFERENTIAL_SCALE multiplies the number of operands of every run (default 1, about a
// million operations in all); TARVENIC_DIFFERENTIAL_SEED picks another sequence of operands.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "core/extended.h"
#include "tests/core/extended_operands.h"
#include "tests/core/test_support.h"
#include "tests/core/x87_reference.h"

namespace tarvenic {
namespace {

#if TARVENIC_HAS_X87_REFERENCE

using testing::Hex;
using testing::SameBits;

// An unset or empty variable gives the fallback. Other text is read in base 10 up to the first
// character that is not part of the number, so "4x" gives 4.
long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != 0 ? std::strtol(text, nullptr, 10) : fallback;
}

// Both sides share one signature, so a single loop can drive every operation and compare the
// results.
struct BinaryOperation {
    // Not only a label: the test picks the kind of operand pair from the first letter, so a
    // renamed or added operation may get other operands.
    const char* name;
    Extended (*software)(Extended, Extended);
    Extended (*hardware)(Extended, Extended);
};

struct UnaryOperation {
    // As above, the first letter chooses the operands: 'r' draws values near integers, any other
    // letter draws general ones.
    const char* name;
    Extended (*software)(Extended);
    Extended (*hardware)(Extended);
};

class Differential : public ::testing::Test {
protected:
    // The scale multiplies each test's own base count, so the proportions between the runs stay
    // the same.
    static std::uint64_t Count(std::uint64_t base) {
        return base * static_cast<std::uint64_t>(EnvironmentNumber("TARVENIC_DIFFERENTIAL_SCALE", 1));
    }
    // Each test adds its own offset (0 to 3) to this seed, so one variable moves all the sequences
    // while the tests still draw different ones.
    static std::uint64_t Seed() {
        return static_cast<std::uint64_t>(EnvironmentNumber("TARVENIC_DIFFERENTIAL_SEED", 20261216));
    }
};

TEST_F(Differential, BinaryOperationsMatchTheX87) {
    const BinaryOperation operations[] = {
        {"add", ieee::Add, x87::Add},
        {"subtract", ieee::Subtract, x87::Subtract},
        {"multiply", ieee::Multiply, x87::Multiply},
        {"divide", ieee::Divide, x87::Divide},
    };
    const std::uint64_t count = Count(200000);
    for (const BinaryOperation& op : operations) {
        // A fresh source from the same seed for each operation: add and subtract see the same
        // pairs, as do multiply and divide, and reordering the table changes no operand.
        testing::OperandSource source(Seed());
        const auto start = std::chrono::steady_clock::now();
        std::uint64_t differences = 0;
        for (std::uint64_t i = 0; i < count; ++i) {
            // True for add and subtract, whose second exponent should land near the first to reach
            // cancellation and alignment ties. Multiply and divide get pairs aimed at the
            // underflow and overflow thresholds instead.
            const auto [a, b] = source.Pair(op.name[0] == 'a' || op.name[0] == 's');
            const Extended soft = op.software(a, b);
            const Extended hard = op.hardware(a, b);
            // The count goes up only when the bits differ, since && stops before it otherwise.
            // Every difference is counted but only the first ten are reported, which keeps a
            // broken operation from flooding the log.
            if (!SameBits(soft, hard) && ++differences <= 10) {
                ADD_FAILURE() << op.name << "(" << Hex(a) << ", " << Hex(b) << "): software " << Hex(soft)
                              << ", x87 " << Hex(hard);
            }
        }
        // The time covers drawing the operands and both implementations, not the software alone.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ differential ] %-9s %12llu operand pairs, %llu differences, %.1f s\n", op.name,
                    static_cast<unsigned long long>(count), static_cast<unsigned long long>(differences),
                    seconds);
        EXPECT_EQ(differences, 0u) << op.name;
    }
}

TEST_F(Differential, UnaryOperationsAndComparisonsMatchTheX87) {
    const UnaryOperation operations[] = {
        {"sqrt", ieee::SquareRoot, x87::SquareRoot},
        {"rint", ieee::RoundToInteger, x87::RoundToInteger},
    };
    const std::uint64_t count = Count(200000);
    for (const UnaryOperation& op : operations) {
        testing::OperandSource source(Seed() + 1);
        std::uint64_t differences = 0;
        for (std::uint64_t i = 0; i < count; ++i) {
            // Rounding is interesting only where fraction bits remain or have just run out, so
            // three draws in four have a magnitude from 2^-2 up to 2^66. The square root takes
            // operands from the whole range, negative ones included.
            const Extended a = op.name[0] == 'r' ? source.NearIntegers() : source.Single();
            const Extended soft = op.software(a);
            const Extended hard = op.hardware(a);
            if (!SameBits(soft, hard) && ++differences <= 10) {
                ADD_FAILURE() << op.name << "(" << Hex(a) << "): software " << Hex(soft) << ", x87 "
                              << Hex(hard);
            }
        }
        std::printf("[ differential ] %-9s %12llu operands, %llu differences\n", op.name,
                    static_cast<unsigned long long>(count), static_cast<unsigned long long>(differences));
        EXPECT_EQ(differences, 0u) << op.name;
    }

    // Comparison has its own loop because it yields an order code instead of an extended value, so
    // it does not fit the table above.
    testing::OperandSource source(Seed() + 2);
    std::uint64_t differences = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto [a, b] = source.Pair(true);
        // OrderCode turns the software's partial ordering into the numbers the x87 side returns.
        // Unordered is 2 on both sides, so pairs with a NaN are compared like the rest.
        if (testing::OrderCode(Compare(a, b)) != x87::Compare(a, b) && ++differences <= 10) {
            ADD_FAILURE() << "compare(" << Hex(a) << ", " << Hex(b) << "): software "
                          << testing::OrderCode(Compare(a, b)) << ", x87 " << x87::Compare(a, b);
        }
    }
    std::printf("[ differential ] %-9s %12llu operand pairs, %llu differences\n", "compare",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(differences));
    EXPECT_EQ(differences, 0u);
}

// Integers and binary64 values convert exactly, as the x87 loads them.
TEST_F(Differential, ConversionsMatchTheX87) {
    std::mt19937_64 random(Seed() + 3);
    const std::uint64_t count = Count(100000);
    for (std::uint64_t i = 0; i < count; ++i) {
        // The random shift spreads the widths from 64 significant bits down to one; unshifted
        // draws would nearly all be close to 2^64. A shift of 63 leaves 0 or 1.
        const std::uint64_t bits = random() >> (random() % 64);
        // The x87 long double has a 64-bit significand, so the cast is exact for every 64-bit
        // integer and can serve as the reference.
        ASSERT_TRUE(SameBits(Extended(bits), x87::FromHardware(static_cast<long double>(bits)))) << bits;
        const auto signedBits = static_cast<std::int64_t>(random());
        ASSERT_TRUE(SameBits(Extended(signedBits), x87::FromHardware(static_cast<long double>(signedBits))))
            << signedBits;
        // Random bits taken as a binary64 reach its denormals, infinities and both zeros as well
        // as ordinary values. This check stays last in the loop, because the continue for a NaN
        // skips whatever follows it.
        double d;
        const std::uint64_t raw = random();
        std::memcpy(&d, &raw, sizeof d);
        if (d != d) continue;  // the x87 keeps a signalling binary64 NaN's payload differently
        ASSERT_TRUE(SameBits(Extended(d), x87::FromHardware(static_cast<long double>(d)))) << raw;
    }
}

#else

// A plain TEST, since the fixture exists only in the other branch. It makes the missing comparison
// show up as skipped instead of vanishing from the run.
TEST(Differential, NeedsTheX87) { GTEST_SKIP() << "no x87 unit to compare with on this processor"; }

#endif

}  // namespace
}  // namespace tarvenic
