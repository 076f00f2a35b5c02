// Powers-of-ten tables behind ScaleByPowerOfTen.
//
// Each entry is the extended value nearest to its power of ten (the compiler converts each literal
// with one correct rounding; a test checks every entry against an independent conversion).
// 10^0 to 10^27 are exact. Any exponent 0 <= n < 5120 is reached with at most one entry of each table:
// n = (n mod 32) + 32 × ((n div 32) mod 16) + 512 × (n div 512).
#pragma once

#include <array>

#include "arithmetic.h"

namespace tarvenic {

// 10^0 .. 10^31, indexed by exponent.
inline constexpr std::array<Extended, 32> kSmallPowersOfTen{
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};

// 10^(32k) for k = 1 .. 15, at index k - 1.
inline constexpr std::array<Extended, 15> kMiddlePowersOfTen{
    1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L, 1e256L,
    1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};

// 10^(512m) for m = 1 .. 9, at index m - 1.
inline constexpr std::array<Extended, 9> kLargePowersOfTen{
    1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

}  // namespace tarvenic
