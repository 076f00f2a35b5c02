#include "arithmetic.h"

#include <array>
#include <cmath>

#include "errors.h"

namespace tarvenic {

namespace {

// The checks read only the result, never the floating-point status flags, so the compiler cannot
// reorder them away from the operation they judge.
Extended Checked(Extended result) {
    if (std::isnan(result)) throw EInvalidOp();
    if (std::isinf(result)) throw EOverflow();
    return result;
}

// The unit exponents differ by at most 15, so every factor Rescale needs is one of these:
// 10^0 .. 10^27 (exact) and their reciprocals (the exact power inverted once), the values
// IntegerPower(10, n) gives for |n| <= 27.
constexpr int kTabulatedPowers = 27;

constexpr std::array<Extended, kTabulatedPowers + 1> kPowersOfTen = [] {
    std::array<Extended, kTabulatedPowers + 1> powers{};
    Extended p = 1;
    for (Extended& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

constexpr std::array<Extended, kTabulatedPowers + 1> kReciprocalPowersOfTen = [] {
    std::array<Extended, kTabulatedPowers + 1> reciprocals{};
    for (std::size_t i = 0; i < reciprocals.size(); ++i) reciprocals[i] = 1 / kPowersOfTen[i];
    return reciprocals;
}();

Extended PowerOfTen(int n) {
    if (n >= 0 && n <= kTabulatedPowers) return kPowersOfTen[n];
    if (n < 0 && n >= -kTabulatedPowers) return kReciprocalPowersOfTen[-n];
    return IntegerPower(10, n);
}

}  // namespace

Extended Multiply(Extended a, Extended b) { return Checked(a * b); }

Extended Divide(Extended a, Extended b) {
    const Extended q = a / b;
    if (std::isinf(q) && b == 0) throw EZeroDivide();
    return Checked(q);
}

Extended SquareRoot(Extended x) {
    if (x < 0) throw EInvalidOp();
    return Checked(std::sqrt(x));
}

Extended IntegerPower(Extended x, int n) {
    if (n == 0) return 1;
    // Unsigned magnitude so that n = INT_MIN does not overflow.
    unsigned a = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    Extended acc = 1;
    Extended p = x;
    for (;;) {
        const bool bit = a & 1u;
        a >>= 1;
        if (bit) acc = Multiply(acc, p);
        if (a == 0) break;
        p = Multiply(p, p);
    }
    return n < 0 ? Divide(1, acc) : acc;
}

Extended Rescale(Extended value, int fromExp, int toExp) {
    return Multiply(value, PowerOfTen(fromExp - toExp));
}

}  // namespace tarvenic
