// Checked arithmetic of the core on extended values: what computes a value the user sees.
//
// Each operation below is the IEEE operation of core/extended.h (rounded once, to nearest with ties
// to even) followed by a check of its result: with finite operands a NaN result raises EInvalidOp, an
// infinite quotient by zero EZeroDivide, any other infinite result EOverflow. Underflow raises nothing
// and yields a denormal value or zero. The results do not depend on any processor setting.
//   Multiply(largest, 2) -> throws EOverflow       ieee::Multiply(largest, 2) -> +infinity
#pragma once

#include "core/extended.h"

namespace tarvenic {

// a × b, rounded once. Throws EInvalidOp or EOverflow.
Extended Multiply(Extended a, Extended b);

// a / b, rounded once. Throws EInvalidOp (0 / 0), EZeroDivide (x / 0, x ≠ 0) or EOverflow.
Extended Divide(Extended a, Extended b);

// Correctly rounded square root. Throws EInvalidOp for x < 0 (the root of -0 is -0).
Extended SquareRoot(Extended x);

// x to the power n by binary powering: each product and the final reciprocal rounded once.
//   IntegerPower(10, 3)  -> 1000 exactly (10^n is exact for 0 <= n <= 27)
//   IntegerPower(10, -3) -> the extended value nearest to 0.001 (exact 10^3 inverted once)
//   IntegerPower(x, 2)   -> x × x rounded once, for every x
// Throws EOverflow when a product leaves the range; EZeroDivide for IntegerPower(0, n < 0).
Extended IntegerPower(Extended x, int n);

// The quantity `value × 10^fromExp` expressed in units of 10^toExp: value × IntegerPower(10, d) with
// d = fromExp - toExp, one rounded product. A move to a larger unit multiplies by the rounded
// reciprocal rather than dividing, so its last bit can differ from a division:
//   Rescale(5, 6, -3)  -> 5e9 exactly
//   Rescale(10, 0, 2)  -> one unit in the last place below the extended value nearest to 0.1
//   Rescale(v, e, e)   -> v bit for bit
// Throws EOverflow when the product leaves the range; underflow is silent.
Extended Rescale(Extended value, int fromExp, int toExp);

}  // namespace tarvenic
