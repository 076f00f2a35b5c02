// Helpers shared by the core tests: exact comparison and printing of extended values.
#pragma once

#include <cfloat>
#include <cstdint>
#include <functional>
#include <ostream>

#include "core/extended.h"
#include "tests/core/extended_bits.h"

namespace tarvenic {

namespace testing {

// A table row: a named computation and the exact value it must give.
struct ComputedCase {
    const char* name;
    std::function<Extended()> compute;
    Extended expected;
};
inline void PrintTo(const ComputedCase& c, std::ostream* out) { *out << c.name; }

// The next finite value toward +infinity or -infinity, for finite non-NaN x.
inline Extended NextUp(Extended x) {
    if (IsZero(x)) return Extended::FromBits(0, 1);
    std::uint16_t se = x.SignAndExponent();
    std::uint64_t m = x.Significand();
    if (x.SignBit()) {  // toward zero in magnitude
        if (m == Extended::kIntegerBit && (se & 0x7FFF) > 1)
            return Extended::FromBits(se - 1, ~std::uint64_t{0});
        if (m == Extended::kIntegerBit && (se & 0x7FFF) == 1) return Extended::FromBits(0x8000, m - 1);
        return Extended::FromBits(se, m - 1);
    }
    if (m == ~std::uint64_t{0})
        return Extended::FromBits(static_cast<std::uint16_t>(se + 1), Extended::kIntegerBit);
    if ((se & 0x7FFF) == 0 && m + 1 == Extended::kIntegerBit) return Extended::FromBits(1, m + 1);
    return Extended::FromBits(se, m + 1);
}
inline Extended NextDown(Extended x) { return -NextUp(-x); }

// glibc's strtold and printf on the x87 format: the independent decimal reference. Elsewhere the
// tests that need it are skipped.
#if defined(__x86_64__) && defined(__linux__) && LDBL_MANT_DIG == 64
#define TARVENIC_HAS_DECIMAL_REFERENCE 1
#define TARVENIC_NEEDS_DECIMAL_REFERENCE() (void)0
#else
#define TARVENIC_HAS_DECIMAL_REFERENCE 0
#define TARVENIC_NEEDS_DECIMAL_REFERENCE() GTEST_SKIP() << "needs glibc's strtold on the x87 format"
#endif

}  // namespace testing

// GoogleTest prints an Extended by its fields.
inline void PrintTo(const Extended& x, std::ostream* out) { *out << testing::Hex(x); }

}  // namespace tarvenic

#define EXPECT_SAME_BITS(actual, expected)                                \
    EXPECT_PRED2(::tarvenic::testing::SameBits, actual, expected)         \
        << "actual " << ::tarvenic::testing::Hex(actual) << ", expected " \
        << ::tarvenic::testing::Hex(expected)
