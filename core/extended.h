// The 80-bit extended floating-point format, computed in software so that every processor gives the
// same bits.
//
// An Extended holds a sign, a 15-bit biased exponent and a 64-bit significand whose top bit is the
// explicit integer bit: the value of a finite number is significand × 2^(exponent - 16383 - 63), with
// an exponent field of 0 counting as 1 (denormals). Every operation rounds once, to nearest with ties
// to even, at 64-bit precision, and behaves as the x87 unit does with every fault masked:
//   - underflow is gradual: a tiny result is rounded once on the denormal grid, or becomes ±0;
//   - overflow gives ±infinity;
//   - an invalid operation (0 × ∞, 0 / 0, ∞ / ∞, ∞ - ∞, the root of a negative number, and any
//     operand in an encoding the x87 refuses: unnormals, pseudo-infinities, pseudo-NaNs) gives the
//     default NaN, negative with significand 0xC000000000000000;
//   - a NaN operand is passed on quieted; of two NaNs a quiet one wins over a signalling one, and
//     of two of the same kind the one with the larger significand;
//   - x / 0 for finite x ≠ 0 gives a signed infinity; -0 + -0 = -0 and x - x = +0.
// Pseudo-denormals (exponent field 0 with the integer bit set) are read as the denormals they stand
// for, as the x87 does; results always come out in the canonical encoding.
//
// Nothing here reads or changes the processor's floating-point state.
#pragma once

#include <bit>
#include <cfloat>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace tarvenic {

class Extended;

// Whether long double holds every Extended value exactly (x87 extended or IEEE binary128).
#if LDBL_MANT_DIG >= 64 && LDBL_MAX_EXP >= 16384 && LDBL_MIN_EXP <= -16381
#define TARVENIC_LONG_DOUBLE_HOLDS_EXTENDED 1
#else
#define TARVENIC_LONG_DOUBLE_HOLDS_EXTENDED 0
#endif

namespace extended_detail {
template <class T>
concept Arithmetic = std::is_arithmetic_v<T>;
}  // namespace extended_detail

class Extended {
public:
    static constexpr int kExponentBits = 15;
    static constexpr int kSignificandBits = 64;  // the integer bit included
    static constexpr int kExponentBias = 16383;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::uint16_t kSignMask = 0x8000;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

    // +0.
    constexpr Extended() = default;

    // Integers convert exactly (every 64-bit integer fits the significand).
    template <std::integral T>
    constexpr Extended(T n) {  // NOLINT(google-explicit-constructor): a number like any other
        if constexpr (std::is_signed_v<T>) {
            const auto wide = static_cast<std::int64_t>(n);
            *this = FromMagnitude(wide < 0, wide < 0 ? 0u - static_cast<std::uint64_t>(wide)
                                                     : static_cast<std::uint64_t>(wide));
        } else {
            *this = FromMagnitude(false, static_cast<std::uint64_t>(n));
        }
    }

    // Binary64 values convert exactly. So does long double where it is the x87 format or binary64
    // (32-bit ARM); where it is binary128 or a double-double (POWER) it is rounded once to nearest
    // even.
    Extended(double d);       // NOLINT(google-explicit-constructor)
    Extended(long double d);  // NOLINT(google-explicit-constructor)

    // The value from its fields: bit 15 of signAndExponent is the sign, bits 0..14 the biased
    // exponent; significand carries the integer bit in bit 63. Any encoding is accepted as it is.
    static constexpr Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        Extended x;
        x.significand_ = significand;
        x.signAndExponent_ = signAndExponent;
        return x;
    }

    constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr int BiasedExponent() const { return signAndExponent_ & kExponentMask; }
    constexpr bool SignBit() const { return (signAndExponent_ & kSignMask) != 0; }

#if TARVENIC_LONG_DOUBLE_HOLDS_EXTENDED
    // Exact; absent where long double is narrower (binary64, or a double-double with binary64's
    // range). Explicit, so that no arithmetic slips into the processor's own long double by accident.
    explicit operator long double() const;
#endif

    constexpr Extended operator-() const { return FromBits(signAndExponent_ ^ kSignMask, significand_); }
    constexpr Extended operator+() const { return *this; }

private:
    static constexpr Extended FromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return FromBits(negative ? kSignMask : 0, 0);
        const int shift = std::countl_zero(magnitude);
        return FromBits(static_cast<std::uint16_t>((negative ? kSignMask : 0) | (kExponentBias + 63 - shift)),
                        magnitude << shift);
    }

    // Read and written through the accessors only: nothing depends on the object's layout, which
    // the ABI decides (12 bytes on i386, 16 elsewhere).
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

static_assert(Extended::kExponentBits + 1 == 16 &&
                  Extended::kExponentMask == (1 << Extended::kExponentBits) - 1,
              "the sign and the 15-bit exponent share one 16-bit field");
static_assert(sizeof(std::uint64_t) * 8 == Extended::kSignificandBits,
              "the significand, integer bit included, is one 64-bit field");
static_assert(Extended::kExponentBias == (1 << (Extended::kExponentBits - 1)) - 1);
static_assert(std::is_trivially_copyable_v<Extended>, "copied as plain bytes and passed by value");
static_assert(sizeof(Extended) <= 2 * sizeof(std::uint64_t),
              "no larger than two 64-bit words, so that passing by value stays cheap");

// --- IEEE arithmetic: rounded once, faults masked, nothing thrown ----------------------------

// The operations as the x87 unit performs them with every fault masked (see above): a fault shows in
// the result as the default NaN, an infinity, a denormal or zero, and nothing is thrown. The checked
// operations of core/arithmetic.h (Multiply, Divide, SquareRoot, IntegerPower, Rescale) are these
// followed by a check that raises EInvalidOp, EZeroDivide or EOverflow; a value the user will see is
// computed with those, or with these where a comment says why no fault can occur or how the result
// is checked. There are no arithmetic operators, so every call says which of the two it makes.
//   ieee::Divide(1, 0) -> +infinity        Divide(1, 0) -> throws EZeroDivide
//   ieee::Add(-0.0, -0.0) -> -0            ieee::SquareRoot(-4) -> the default NaN
namespace ieee {

Extended Add(Extended a, Extended b);
Extended Subtract(Extended a, Extended b);
Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
Extended SquareRoot(Extended x);  // the root of -0 is -0

// The nearest integer, ties to even, keeping the sign (rint): 2.5 -> 2, -0.4 -> -0, ∞ -> ∞.
Extended RoundToInteger(Extended x);

}  // namespace ieee

// --- Classification and comparison ------------------------------------------------------------

// NaN, or an encoding the x87 refuses as an operand (then it compares unordered like a NaN).
constexpr bool IsNaN(Extended x) {
    const int e = x.BiasedExponent();
    const std::uint64_t m = x.Significand();
    if (e == Extended::kExponentMask) return m != Extended::kIntegerBit;
    return e != 0 && (m & Extended::kIntegerBit) == 0;
}
constexpr bool IsInfinite(Extended x) {
    return x.BiasedExponent() == Extended::kExponentMask && x.Significand() == Extended::kIntegerBit;
}
constexpr bool IsFinite(Extended x) { return !IsNaN(x) && !IsInfinite(x); }
constexpr bool IsZero(Extended x) { return x.BiasedExponent() == 0 && x.Significand() == 0; }
// A normal number: exponent field neither 0 nor all ones, integer bit set (no denormal, no
// pseudo-denormal, no unnormal).
constexpr bool IsNormal(Extended x) {
    return static_cast<unsigned>(x.BiasedExponent() - 1) < Extended::kExponentMask - 1u &&
           (x.Significand() & Extended::kIntegerBit) != 0;
}
constexpr Extended Abs(Extended x) {
    return Extended::FromBits(x.SignAndExponent() & Extended::kExponentMask, x.Significand());
}

// IEEE ordering: NaN is unordered with everything, -0 == +0.
std::partial_ordering Compare(Extended a, Extended b);

inline bool operator==(Extended a, Extended b) { return Compare(a, b) == 0; }
inline std::partial_ordering operator<=>(Extended a, Extended b) { return Compare(a, b); }
template <extended_detail::Arithmetic T>
bool operator==(Extended a, T b) {
    return Compare(a, Extended(b)) == 0;
}
template <extended_detail::Arithmetic T>
std::partial_ordering operator<=>(Extended a, T b) {
    return Compare(a, Extended(b));
}

}  // namespace tarvenic

template <>
class std::numeric_limits<tarvenic::Extended> {
    using E = tarvenic::Extended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr bool is_iec559 = false;  // the explicit integer bit is outside IEEE 754's formats
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr int radix = 2;
    static constexpr int digits = E::kSignificandBits;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = true;

    static constexpr E min() noexcept { return E::FromBits(0x0001, E::kIntegerBit); }
    static constexpr E max() noexcept { return E::FromBits(0x7FFE, ~std::uint64_t{0}); }
    static constexpr E lowest() noexcept { return E::FromBits(0xFFFE, ~std::uint64_t{0}); }
    static constexpr E epsilon() noexcept { return E::FromBits(E::kExponentBias - 63, E::kIntegerBit); }
    static constexpr E round_error() noexcept { return E::FromBits(E::kExponentBias - 1, E::kIntegerBit); }
    static constexpr E infinity() noexcept { return E::FromBits(0x7FFF, E::kIntegerBit); }
    static constexpr E quiet_NaN() noexcept { return E::FromBits(0x7FFF, E::kIntegerBit | E::kQuietBit); }
    static constexpr E signaling_NaN() noexcept { return E::FromBits(0x7FFF, E::kIntegerBit | 1); }
    static constexpr E denorm_min() noexcept { return E::FromBits(0, 1); }
};

static_assert(std::numeric_limits<tarvenic::Extended>::digits == 64);
static_assert(std::numeric_limits<tarvenic::Extended>::max_exponent == 16384);
