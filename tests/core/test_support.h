// Helpers shared by the core tests: exact comparison of extended values.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "arithmetic.h"

namespace tarvenic::testing {

// The ten bytes that carry an extended value (sign, exponent, significand); the rest is padding.
inline bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// A value as a hexadecimal float, which shows every bit and the sign of zero.
inline std::string Hex(Extended x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%La", x);
    return buffer;
}

// The next extended value toward +infinity or -infinity.
inline Extended NextUp(Extended x) { return __builtin_nextafterl(x, __builtin_infl()); }
inline Extended NextDown(Extended x) { return __builtin_nextafterl(x, -__builtin_infl()); }

}  // namespace tarvenic::testing

#define EXPECT_SAME_BITS(actual, expected)                                \
    EXPECT_PRED2(::tarvenic::testing::SameBits, actual, expected)         \
        << "actual " << ::tarvenic::testing::Hex(actual) << ", expected " \
        << ::tarvenic::testing::Hex(expected)
