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
