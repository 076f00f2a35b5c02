// Operands that reach the corners of the extended arithmetic: both signs, zeros, denormals and
// pseudo-denormals, the largest and smallest exponents, infinities, NaNs, refused encodings, short
// significands whose products and sums are exact or fall on a tie, and pairs whose result lands at the
// underflow or overflow threshold or cancels.
#pragma once

#include <cstdint>
#include <random>
#include <utility>

#include "core/extended.h"

namespace tarvenic::testing {

// Every draw is its own statement: the order in which a compiler evaluates function arguments is
// unspecified, and the sequence must be the same on every processor.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }

    // A significand: random, short (few significant bits, for exact results and ties), all ones, or
    // the bare integer bit. The integer bit is set unless `denormal`.
    std::uint64_t Significand(bool integerBit = true) {
        std::uint64_t m;
        switch (random_() % 6) {
            case 0:
                m = ~std::uint64_t{0} >> (random_() % 3);
                break;
            case 1:
                m = 0;
                break;
            case 2:
            case 3: {
                const int zeros = static_cast<int>(random_() % 64);
                m = zeros == 0 ? random_() : (random_() >> zeros) << zeros;
                break;
            }
            default:
                m = random_();
                break;
        }
        return integerBit ? m | Extended::kIntegerBit : m & ~Extended::kIntegerBit;
    }

    std::uint16_t Sign() { return random_() % 2 != 0 ? Extended::kSignMask : 0; }

    // A biased exponent from the interesting bands.
    int Exponent() {
        switch (random_() % 8) {
            case 0:
                return 1 + static_cast<int>(random_() % 80);  // just above the denormals
            case 1:
                return 0x7FFE - static_cast<int>(random_() % 80);  // just below overflow
            case 2:
            case 3:
                return Extended::kExponentBias - 70 + static_cast<int>(random_() % 140);  // everyday values
            default:
                return 1 + static_cast<int>(random_() % 0x7FFE);
        }
    }

    Extended Special() {
        const std::uint16_t s = Sign();
        switch (random_() % 9) {
            case 0:
                return Extended::FromBits(s, 0);  // zero
            case 1:
                return Extended::FromBits(s | 0x7FFF, Extended::kIntegerBit);  // infinity
            case 2:                                                            // quiet NaN with a payload
                return Extended::FromBits(s | 0x7FFF, Significand() | Extended::kQuietBit);
            case 3: {  // signalling NaN
                const std::uint64_t m = (Significand() & ~Extended::kQuietBit) | 1;
                return Extended::FromBits(s | 0x7FFF, m);
            }
            case 4:  // denormal
            {
                const std::uint64_t m = Significand(false);
                return Extended::FromBits(s, m >> (random_() % 64));
            }
            case 5:  // pseudo-denormal
                return Extended::FromBits(s, Significand());
            case 6:  // unnormal
            {
                const int e = Exponent();
                return Extended::FromBits(static_cast<std::uint16_t>(s | e), Significand(false));
            }
            case 7:  // pseudo-infinity or pseudo-NaN
            {
                const std::uint64_t m = Significand(false);
                return Extended::FromBits(s | 0x7FFF, m >> (random_() % 2 == 0 ? 0 : 63));
            }
            default:
                return Extended::FromBits(s, Significand(false) | 1);  // denormal
        }
    }

    Extended Single() {
        if (random_() % 16 == 0) return Special();
        const std::uint16_t s = Sign();
        const int e = Exponent();
        return Extended::FromBits(static_cast<std::uint16_t>(s | e), Significand());
    }

    // An operand pair. For additions the second exponent lands near the first (cancellation, ties
    // on alignment); otherwise it is often chosen so that the result sits at the underflow or
    // overflow threshold.
    std::pair<Extended, Extended> Pair(bool additive) {
        const Extended a = Single();
        if (random_() % 2 == 0 || !IsFinite(a) || IsZero(a)) return {a, Single()};
        const int ea = a.BiasedExponent() == 0 ? 1 : a.BiasedExponent();
        int eb;
        if (additive) {
            eb = ea + static_cast<int>(random_() % 140) - 70;
        } else {
            // Product near 2^(t - bias) with t near 0 or 0x7FFF: eb = t - ea + bias; the quotient
            // mirrors it.
            const int target = random_() % 2 == 0 ? static_cast<int>(random_() % 130) - 65
                                                  : 0x7FFF + static_cast<int>(random_() % 8) - 4;
            eb = random_() % 2 == 0 ? target - ea + Extended::kExponentBias
                                    : ea - target + Extended::kExponentBias;
        }
        if (eb < 0 || eb > 0x7FFE) return {a, Single()};
        const std::uint64_t mb = eb == 0 ? Significand(false) : Significand();
        const std::uint16_t s = Sign();
        return {a, Extended::FromBits(static_cast<std::uint16_t>(s | eb), mb)};
    }

    // Values near integers and half-integers, for rounding to an integer.
    Extended NearIntegers() {
        if (random_() % 4 == 0) return Single();
        const int e = Extended::kExponentBias - 2 + static_cast<int>(random_() % 68);
        const std::uint16_t s = Sign();
        return Extended::FromBits(static_cast<std::uint16_t>(s | e), Significand());
    }

private:
    std::mt19937_64 random_;
};

}  // namespace tarvenic::testing
