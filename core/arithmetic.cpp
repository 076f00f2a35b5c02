#include "arithmetic.h"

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
    return Multiply(value, IntegerPower(10, fromExp - toExp));
}

}  // namespace tarvenic
