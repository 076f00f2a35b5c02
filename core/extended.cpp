#include "core/extended.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "core/wide.h"

namespace tarvenic {

namespace {

using wide::LeadingZeros;
using wide::U128;

constexpr int kBias = Extended::kExponentBias;
constexpr int kMaxBiased = Extended::kExponentMask;
constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // the round bit of a 64-bit tail

enum class Kind { Zero, Finite, Infinity, NaN, Refused };

Kind KindOf(Extended x) {
    const int e = x.BiasedExponent();
    const std::uint64_t m = x.Significand();
    if (e == kMaxBiased) {
        if ((m & kIntegerBit) == 0) return Kind::Refused;  // pseudo-infinity, pseudo-NaN
        return m == kIntegerBit ? Kind::Infinity : Kind::NaN;
    }
    if (e == 0) return m == 0 ? Kind::Zero : Kind::Finite;         // denormals and pseudo-denormals
    return (m & kIntegerBit) != 0 ? Kind::Finite : Kind::Refused;  // unnormals
}

constexpr std::uint16_t SignField(bool negative) { return negative ? Extended::kSignMask : 0; }

Extended DefaultNaN() { return Extended::FromBits(0xFFFF, kIntegerBit | Extended::kQuietBit); }
Extended Infinity(bool negative) { return Extended::FromBits(SignField(negative) | 0x7FFF, kIntegerBit); }
Extended Zero(bool negative) { return Extended::FromBits(SignField(negative), 0); }
Extended Quieted(Extended x) {
    return Extended::FromBits(x.SignAndExponent(), x.Significand() | Extended::kQuietBit);
}

// Whether an operand makes the result a NaN whatever the other operand: a NaN, or an encoding the
// x87 refuses.
constexpr bool IsNaNOperand(Kind k) { return k == Kind::NaN || k == Kind::Refused; }
constexpr bool AnyNaNOperand(Kind ka, Kind kb) { return IsNaNOperand(ka) || IsNaNOperand(kb); }

// The result of a two-operand operation when AnyNaNOperand: the default NaN for a refused operand,
// else the NaN operand quieted; of two NaNs a quiet one beats a signalling one, then the larger
// significand wins, then the positive one.
Extended NaNResult(Extended a, Kind ka, Extended b, Kind kb) {
    if (ka == Kind::Refused || kb == Kind::Refused) return DefaultNaN();
    if (ka == Kind::NaN && kb == Kind::NaN) {
        const std::uint64_t ma = a.Significand() & ~Extended::kQuietBit;
        const std::uint64_t mb = b.Significand() & ~Extended::kQuietBit;
        const bool aQuiet = (a.Significand() & Extended::kQuietBit) != 0;
        const bool bQuiet = (b.Significand() & Extended::kQuietBit) != 0;
        if (aQuiet != bQuiet) return Quieted(aQuiet ? a : b);
        if (ma != mb) return Quieted(ma > mb ? a : b);
        return Quieted(a.SignBit() ? b : a);
    }
    return Quieted(ka == Kind::NaN ? a : b);
}

// The same for a one-operand operation (square root, rounding to an integer) when IsNaNOperand.
Extended NaNResult(Extended x, Kind k) { return k == Kind::Refused ? DefaultNaN() : Quieted(x); }

// A finite non-zero value as sign, exponent and a significand with its top bit set: the value is
// significand × 2^(exponent - kBias - 63), the exponent below 1 for denormals.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(Extended x) {
    std::uint64_t m = x.Significand();
    int e = x.BiasedExponent();
    if (e == 0) e = 1;
    const int shift = LeadingZeros(m);
    return {x.SignBit(), e - shift, m << shift};
}

// Shifts hi:lo right by 0 <= n, folding every bit shifted out into the lowest bit.
inline U128 ShiftRightSticky(U128 x, int n) {
    if (n == 0) return x;
    if (n >= 128) return {0, (x.hi | x.lo) != 0};
    if (n >= 64) {
        const int s = n - 64;
        const std::uint64_t sticky = x.lo != 0 || (s != 0 && (x.hi << (64 - s)) != 0);
        return {0, (s == 0 ? x.hi : x.hi >> s) | sticky};
    }
    const std::uint64_t sticky = (x.lo << (64 - n)) != 0;
    return {x.hi >> n, (x.hi << (64 - n)) | (x.lo >> n) | sticky};
}

// Rounds hi:lo × 2^(exponent - kBias - 63) (hi's top bit set; lo the bits below hi, any non-zero bit
// beyond lo already folded into lo's lowest bit) once to the format: to nearest, ties to even, on
// the denormal grid below the normal range, to infinity above it.
Extended RoundAndPack(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo) {
    if (exponent >= kMaxBiased) return Infinity(negative);
    if (exponent < 1) {  // onto the denormal grid, the bits shifted out kept in the sticky bit
        const U128 shifted = ShiftRightSticky({hi, lo}, 1 - exponent);
        hi = shifted.hi;
        lo = shifted.lo;
        exponent = 0;
    }
    if (lo > kHalf || (lo == kHalf && (hi & 1) != 0)) {
        ++hi;
        if (hi == 0) {  // carried out of the top: 2^64 = 1.000... one binade up
            hi = kIntegerBit;
            ++exponent;
        }
    }
    if (exponent == 0 && (hi & kIntegerBit) != 0) exponent = 1;  // a denormal rounded up to normal
    if (exponent >= kMaxBiased) return Infinity(negative);
    return Extended::FromBits(static_cast<std::uint16_t>(SignField(negative) | exponent), hi);
}

// RoundAndPack for a non-zero hi:lo whose top bit may be anywhere: shifts it up to bit 127 first.
inline Extended NormalizeAndRound(bool negative, int exponent, std::uint64_t hi, std::uint64_t lo) {
    const int shift = hi != 0 ? LeadingZeros(hi) : 64 + LeadingZeros(lo);
    if (shift >= 64) {
        hi = lo << (shift - 64);
        lo = 0;
    } else if (shift > 0) {
        hi = (hi << shift) | (lo >> (64 - shift));
        lo <<= shift;
    }
    return RoundAndPack(negative, exponent - shift, hi, lo);
}

Extended Canonical(Extended x) {
    const Unpacked u = Unpack(x);
    return RoundAndPack(u.negative, u.exponent, u.significand, 0);
}

// Sum of finite non-zero operands, b's sign already adjusted for a subtraction.
Extended AddFinite(Unpacked a, Unpacked b) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        const Unpacked t = a;
        a = b;
        b = t;
    }
    const U128 small = ShiftRightSticky({b.significand, 0}, a.exponent - b.exponent);
    if (a.negative == b.negative) {
        const std::uint64_t lo = small.lo;
        std::uint64_t hi = a.significand + small.hi;
        if (hi < a.significand) {  // carry: one binade up
            const U128 shifted = ShiftRightSticky({hi, lo}, 1);
            return RoundAndPack(a.negative, a.exponent + 1, shifted.hi | kIntegerBit, shifted.lo);
        }
        return RoundAndPack(a.negative, a.exponent, hi, lo);
    }
    // |a| >= |b|: the difference is not negative.
    const std::uint64_t lo = 0 - small.lo;
    const std::uint64_t hi = a.significand - small.hi - (small.lo != 0);
    if (hi == 0 && lo == 0) return Zero(false);
    return NormalizeAndRound(a.negative, a.exponent, hi, lo);
}

Extended AddSigned(Extended a, Extended b, bool subtract) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (AnyNaNOperand(ka, kb)) return NaNResult(a, ka, b, kb);
    const bool aNegative = a.SignBit();
    const bool bNegative = b.SignBit() != subtract;
    if (ka == Kind::Infinity) {
        if (kb == Kind::Infinity && aNegative != bNegative) return DefaultNaN();
        return Infinity(aNegative);
    }
    if (kb == Kind::Infinity) return Infinity(bNegative);
    if (ka == Kind::Zero && kb == Kind::Zero) return Zero(aNegative && bNegative);
    if (kb == Kind::Zero) return Canonical(a);
    if (ka == Kind::Zero) return Canonical(subtract ? -b : b);
    Unpacked ub = Unpack(b);
    ub.negative = bNegative;
    return AddFinite(Unpack(a), ub);
}

}  // namespace

// --- Conversions ---------------------------------------------------------------------------------

Extended::Extended(double d) {
#ifdef __cpp_lib_bit_cast
    const auto bits = std::bit_cast<std::uint64_t>(d);
#else  // libc++ 13 (emscripten 3.1.6) lacks std::bit_cast; the compiler's builtin is the same
    const auto bits = __builtin_bit_cast(std::uint64_t, d);
#endif
    const bool negative = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (e == 0x7FF) {
        *this = fraction == 0 ? Infinity(negative)
                              : FromBits(SignField(negative) | 0x7FFF, kIntegerBit | (fraction << 11));
        return;
    }
    if (e == 0) {
        if (fraction == 0) {
            *this = Zero(negative);
            return;
        }
        // A binary64 denormal is fraction × 2^-1074: normal in this format.
        const int shift = LeadingZeros(fraction);
        *this = FromBits(static_cast<std::uint16_t>(SignField(negative) | (kBias - 1074 + 63 - shift)),
                         fraction << shift);
        return;
    }
    *this = FromBits(static_cast<std::uint16_t>(SignField(negative) | (e - 1023 + kBias)),
                     kIntegerBit | (fraction << 11));
}

Extended::Extended(long double d) {
#if LDBL_MANT_DIG == 64
    // The x87 format, as x86 stores it: the significand, then sign and exponent, in the first ten
    // bytes (padded to 12 on i386 and 32-bit Windows, to 16 on x86-64).
    static_assert(std::endian::native == std::endian::little);
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &d, sizeof raw);
    std::memcpy(&significand_, raw, 8);
    std::memcpy(&signAndExponent_, raw + 8, 2);
#elif LDBL_MANT_DIG == 113
    std::uint64_t words[2];
    static_assert(sizeof words == sizeof(long double));
    std::memcpy(words, &d, sizeof words);
    const std::uint64_t high = words[std::endian::native == std::endian::little ? 1 : 0];
    const std::uint64_t low = words[std::endian::native == std::endian::little ? 0 : 1];
    const bool negative = (high >> 63) != 0;
    const int e = static_cast<int>((high >> 48) & 0x7FFF);
    const std::uint64_t fractionHigh = high & ((std::uint64_t{1} << 48) - 1);
    if (e == 0x7FFF) {
        *this = (fractionHigh | low) == 0
                    ? Infinity(negative)
                    : FromBits(SignField(negative) | 0x7FFF,
                               kIntegerBit | (fractionHigh << 15) | (low >> 49) | Extended::kQuietBit);
        return;
    }
    // binary128 shares the exponent bias; its denormals have exponent field 0 standing for 1 and
    // no implicit integer bit. Its 113 significant bits, top bit at bit 127 of hi:lo:
    const std::uint64_t hi = (e != 0 ? kIntegerBit : 0) | (fractionHigh << 15) | (low >> 49);
    const std::uint64_t lo = low << 15;
    const int exponent = e != 0 ? e : 1;
    if (hi == 0 && lo == 0) {
        *this = Zero(negative);
        return;
    }
    *this = NormalizeAndRound(negative, exponent, hi, lo);
#elif LDBL_MANT_DIG == 106
    // A double-double (POWER): the exact sum of two binary64 values, the first the sum rounded to
    // binary64. Each part converts exactly, so one rounded addition gives the nearest value. A zero,
    // infinity or NaN is its first part alone (the second is zero), which also keeps -0's sign.
    double parts[2];
    static_assert(sizeof parts == sizeof(long double));
    std::memcpy(parts, &d, sizeof parts);
    const Extended high(parts[0]);
    *this = IsZero(high) || !IsFinite(high) ? high : ieee::Add(high, Extended(parts[1]));
#elif LDBL_MANT_DIG == 53
    *this = Extended(static_cast<double>(d));
#else
#error "long double in a format this conversion does not know"
#endif
}

#if TARVENIC_LONG_DOUBLE_HOLDS_EXTENDED
Extended::operator long double() const {
    constexpr int kDigits = std::numeric_limits<long double>::digits;
    long double d = 0;
    if constexpr (kDigits == 64) {
        unsigned char raw[sizeof(long double)] = {};
        std::memcpy(raw, &significand_, 8);
        std::memcpy(raw + 8, &signAndExponent_, 2);
        std::memcpy(&d, raw, sizeof d);
    } else {
        const bool negative = SignBit();
        const Kind kind = KindOf(*this);
        std::uint64_t high = negative ? std::uint64_t{1} << 63 : 0;
        std::uint64_t low = 0;
        if (kind == Kind::Infinity) {
            high |= std::uint64_t{0x7FFF} << 48;
        } else if (IsNaNOperand(kind)) {
            high |= (std::uint64_t{0x7FFF} << 48) | (std::uint64_t{1} << 47) | ((significand_ << 1) >> 16);
            low = significand_ << 49;
        } else if (kind == Kind::Finite) {
            const Unpacked u = Unpack(*this);
            if (u.exponent >= 1) {
                const std::uint64_t fraction = u.significand << 1;  // 63 bits below the implicit one
                high |= (static_cast<std::uint64_t>(u.exponent) << 48) | (fraction >> 16);
                low = fraction << 48;
            } else {
                // Below binary128's normal range: a denormal there, fraction × 2^(1 - 16383 - 112),
                // with fraction = significand × 2^(exponent + 48); its grid is finer, so nothing is lost.
                const int shift = u.exponent + 48;  // -14 .. 48
                if (shift >= 0) {
                    high |= shift == 0 ? 0 : u.significand >> (64 - shift);
                    low = u.significand << shift;
                } else {
                    low = u.significand >> -shift;
                }
            }
        }
        std::uint64_t words[2];
        words[std::endian::native == std::endian::little ? 1 : 0] = high;
        words[std::endian::native == std::endian::little ? 0 : 1] = low;
        std::memcpy(&d, words, sizeof d);
    }
    return d;
}
#endif

// --- IEEE arithmetic ----------------------------------------------------------------------------

namespace ieee {

Extended Add(Extended a, Extended b) { return AddSigned(a, b, false); }
Extended Subtract(Extended a, Extended b) { return AddSigned(a, b, true); }

Extended Multiply(Extended a, Extended b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (!IsNormal(a) || !IsNormal(b)) {  // two normal numbers, the usual case, need no sorting
        const Kind ka = KindOf(a), kb = KindOf(b);
        if (AnyNaNOperand(ka, kb)) return NaNResult(a, ka, b, kb);
        if (ka == Kind::Infinity || kb == Kind::Infinity) {
            if (ka == Kind::Zero || kb == Kind::Zero) return DefaultNaN();
            return Infinity(negative);
        }
        if (ka == Kind::Zero || kb == Kind::Zero) return Zero(negative);
    }
    const Unpacked ua = Unpack(a), ub = Unpack(b);
    // Two significands in [2^63, 2^64): the product's top bit is bit 127 or 126.
    const U128 p = wide::WideMultiply(ua.significand, ub.significand);
    return NormalizeAndRound(negative, ua.exponent + ub.exponent - kBias + 1, p.hi, p.lo);
}

Extended Divide(Extended a, Extended b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (!IsNormal(a) || !IsNormal(b)) {
        const Kind ka = KindOf(a), kb = KindOf(b);
        if (AnyNaNOperand(ka, kb)) return NaNResult(a, ka, b, kb);
        if (ka == Kind::Infinity) return kb == Kind::Infinity ? DefaultNaN() : Infinity(negative);
        if (kb == Kind::Infinity) return Zero(negative);
        if (kb == Kind::Zero) return ka == Kind::Zero ? DefaultNaN() : Infinity(negative);
        if (ka == Kind::Zero) return Zero(negative);
    }
    const Unpacked ua = Unpack(a), ub = Unpack(b);
    const std::uint64_t d = ub.significand;
    std::uint64_t remainder = 0;
    std::uint64_t hi, lo;
    int exponent;
    if (ua.significand >= d) {
        // The quotient ua × 2^64 / d lies in [2^64, 2^65): its top bit is known, the next 64 follow.
        const std::uint64_t q = wide::WideDivide(ua.significand - d, 0, d, remainder);
        hi = kIntegerBit | (q >> 1);
        lo = ((q & 1) << 63) | (remainder != 0);
        exponent = ua.exponent - ub.exponent + kBias;
    } else {
        hi = wide::WideDivide(ua.significand, 0, d, remainder);
        // One more bit: the remainder doubled against d, without overflowing 64 bits.
        const bool roundBit = remainder >= d - remainder;
        const std::uint64_t rest = roundBit ? remainder - (d - remainder) : remainder;
        lo = (roundBit ? kHalf : 0) | (rest != 0);
        exponent = ua.exponent - ub.exponent + kBias - 1;
    }
    return RoundAndPack(negative, exponent, hi, lo);
}

Extended SquareRoot(Extended x) {
    const Kind kind = KindOf(x);
    if (IsNaNOperand(kind)) return NaNResult(x, kind);
    if (kind == Kind::Zero) return x;
    if (x.SignBit()) return DefaultNaN();
    if (kind == Kind::Infinity) return x;
    const Unpacked u = Unpack(x);
    // x = m × 2^k. Take R = m × 2^s with k - s even, so that √x = √R × 2^((k - s) / 2), and R in
    // [2^126, 2^128) so that √R has 64 bits.
    const int k = u.exponent - kBias - 63;
    const int s = (k & 1) == 0 ? 64 : 63;
    const U128 r = s == 64 ? U128{u.significand, 0} : U128{u.significand >> 1, u.significand << 63};

    // A first root from binary64 (only an estimate, good to about 2^-52), one correction from the
    // remainder, then exact integer steps to floor(√R).
    const double rd = std::ldexp(static_cast<double>(r.hi), 64) + static_cast<double>(r.lo);
    double estimate = std::sqrt(rd);
    std::uint64_t root =
        estimate >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
    if (root < kIntegerBit) root = kIntegerBit;
    auto square = [](std::uint64_t v) { return wide::WideMultiply(v, v); };
    auto less = [](U128 a, U128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); };
    {
        // root += (R - root²) / (2 root), in binary64: the step is small, its error below one.
        const U128 sq = square(root);
        const bool above = less(r, sq);
        const U128 big = above ? sq : r, smallOne = above ? r : sq;
        const std::uint64_t dlo = big.lo - smallOne.lo;
        const std::uint64_t dhi = big.hi - smallOne.hi - (big.lo < smallOne.lo);
        const double diff = std::ldexp(static_cast<double>(dhi), 64) + static_cast<double>(dlo);
        const double step = std::floor(diff / (2.0 * static_cast<double>(root)));
        if (step < 9.0e18) {
            const auto delta = static_cast<std::uint64_t>(step);
            if (above) {
                root = root - delta < kIntegerBit ? kIntegerBit : root - delta;
            } else {
                root = root + delta < root ? ~std::uint64_t{0} : root + delta;
            }
        }
    }
    while (less(r, square(root))) --root;
    while (root != ~std::uint64_t{0} && !less(r, square(root + 1))) ++root;

    // No tie is possible (R - root² would have to be root + 1/4); round up when R > root² + root.
    const U128 sq = square(root);
    std::uint64_t remLo = r.lo - sq.lo;
    std::uint64_t remHi = r.hi - sq.hi - (r.lo < sq.lo);
    const bool up = remHi != 0 || remLo > root;
    int exponent = (k - s) / 2 + kBias + 63;
    std::uint64_t result = root;
    if (up) {
        ++result;
        if (result == 0) {
            result = kIntegerBit;
            ++exponent;
        }
    }
    return Extended::FromBits(static_cast<std::uint16_t>(exponent), result);
}

Extended RoundToInteger(Extended x) {
    const Kind kind = KindOf(x);
    if (IsNaNOperand(kind)) return NaNResult(x, kind);
    if (kind != Kind::Finite) return x;
    const Unpacked u = Unpack(x);
    const int k = u.exponent - kBias;  // the value is in [2^k, 2^(k+1))
    if (k >= 63) return Canonical(x);
    if (k < -1) return Zero(u.negative);
    const int shift = 63 - k;  // 1 .. 64 fraction bits
    std::uint64_t integer = shift == 64 ? 0 : u.significand >> shift;
    const std::uint64_t fraction = shift == 64 ? u.significand : u.significand << (64 - shift);
    if (fraction > kHalf || (fraction == kHalf && (integer & 1) != 0)) ++integer;
    if (integer == 0) return Zero(u.negative);
    // integer < 2^64 here: k <= 62 keeps it below 2^63 + 1.
    const int lz = LeadingZeros(integer);
    return Extended::FromBits(static_cast<std::uint16_t>(SignField(u.negative) | (kBias + 63 - lz)),
                              integer << lz);
}

}  // namespace ieee

std::partial_ordering Compare(Extended a, Extended b) {
    if (IsNormal(a) && IsNormal(b)) {  // by sign, then exponent and significand
        const bool aNegative = a.SignBit();
        if (aNegative != b.SignBit())
            return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
        const int ea = a.BiasedExponent(), eb = b.BiasedExponent();
        if (ea == eb && a.Significand() == b.Significand()) return std::partial_ordering::equivalent;
        const bool aSmaller = ea < eb || (ea == eb && a.Significand() < b.Significand());
        return aSmaller != aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (AnyNaNOperand(ka, kb)) return std::partial_ordering::unordered;
    if (ka == Kind::Zero && kb == Kind::Zero) return std::partial_ordering::equivalent;
    const bool aNegative = ka != Kind::Zero && a.SignBit();
    const bool bNegative = kb != Kind::Zero && b.SignBit();
    if (aNegative != bNegative)
        return aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: order the magnitudes. Zero sorts below every finite value, infinity above.
    auto key = [](Extended x, Kind k) -> std::pair<int, std::uint64_t> {
        if (k == Kind::Zero) return {-100000, 0};
        if (k == Kind::Infinity) return {100000, 0};
        const Unpacked u = Unpack(x);
        return {u.exponent, u.significand};
    };
    const auto magA = key(a, ka), magB = key(b, kb);
    if (magA == magB) return std::partial_ordering::equivalent;
    const bool aSmaller = magA < magB;
    return aSmaller != aNegative ? std::partial_ordering::less : std::partial_ordering::greater;
}

}  // namespace tarvenic
