#include "core/arithmetic.h"

#include "core/errors.h"
#include "core/powers_of_ten.h"

namespace tarvenic {

namespace {

// The checks read only the result.
Extended Checked(Extended result) {
    if (IsNaN(result)) throw EInvalidOp();
    if (IsInfinite(result)) throw EOverflow();
    return result;
}

// The unit exponents differ by at most 15, so every factor Rescale needs comes from the tables: the
// values IntegerPower(10, n) gives for |n| <= 27.
Extended PowerOfTen(int n) {
    if (n >= 0 && n <= kLargestExactPowerOfTen) return kSmallPowersOfTen[static_cast<std::size_t>(n)];
    if (n < 0 && n >= -kLargestExactPowerOfTen) return kReciprocalPowersOfTen[static_cast<std::size_t>(-n)];
    return IntegerPower(10, n);
}

}  // namespace

Extended Multiply(Extended a, Extended b) { return Checked(ieee::Multiply(a, b)); }

Extended Divide(Extended a, Extended b) {
    const Extended q = ieee::Divide(a, b);
    if (IsInfinite(q) && IsZero(b)) throw EZeroDivide();
    return Checked(q);
}

Extended SquareRoot(Extended x) {
    if (x < 0) throw EInvalidOp();
    return Checked(ieee::SquareRoot(x));
}

Extended IntegerPower(Extended x, int n) {
    if (n == 0) return 1;
    // Unsigned magnitude so that n = INT_MIN does not overflow.
    unsigned a = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    // The product starts at its first factor instead of at one times it, which is the same bits: every
    // factor after x is a product as the arithmetic packs it, and x goes through one multiplication
    // by one unless it is a normal number.
    Extended p = IsNormal(x) ? x : Multiply(x, 1);
    for (; (a & 1u) == 0; a >>= 1) p = Multiply(p, p);  // p = x^(lowest set bit of a)
    Extended acc = p;
    while ((a >>= 1) != 0) {
        p = Multiply(p, p);
        if ((a & 1u) != 0) acc = Multiply(acc, p);
    }
    return n < 0 ? Divide(1, acc) : acc;
}

Extended Rescale(Extended value, int fromExp, int toExp) {
    // Zero times a positive power, and a normal number times one, are the value itself (an encoding
    // the arithmetic does not make, a pseudo-denormal say, comes back packed from a product).
    if (IsZero(value) || (fromExp == toExp && IsNormal(value))) return value;
    return Multiply(value, PowerOfTen(fromExp - toExp));
}

}  // namespace tarvenic
