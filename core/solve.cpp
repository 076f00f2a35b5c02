/*
 * Turns the four rows into base-unit numbers, picks a formula for each missing quantity according
 * to which two were given, and puts the results back in each row's own unit. The flags set in the
 * first loop steer every later branch and stay unchanged when a missing value is filled in.
 */
#include "core/solve.h"

#include "core/arithmetic.h"
#include "core/number_text.h"

namespace tarvenic {

SolveResult Solve(QuantityPanel& panel, const DecimalSeparator& sep) {
    constexpr Quantity R = Quantity::R, E = Quantity::E, I = Quantity::I, W = Quantity::W;
    ByQuantity<Extended> v;
    ByQuantity<bool> given;
    int givenCount = 0;
    for (const Quantity q : kQuantities) {
        const QuantityRow& row = panel.rows[q];
        v[q] = Rescale(ParseNumber(row.text, sep), row.unitExponent, 0);
        // A typed zero counts as missing: R "0" with E "5" gives a count of 1 and the too-few
        // notice.
        given[q] = !IsZero(v[q]);
        givenCount += given[q];
    }
    if (givenCount > 2) return {kTooManyValuesNotice, {}};
    if (givenCount < 2) return {kTooFewValuesNotice, {}};

    // Every formula reads given values only, so the order of the steps fixes just the order of
    // the notes, which go straight onto the formula line.
    std::string line;
    // Room for the longest pair of notes, the two square roots at 29 bytes each, 58 in all.
    line.reserve(kFormulaHead.size() + 64);
    line = kFormulaHead;
    // With exactly two values given, a second missing one settles the case: without E and I, W and
    // R remain, so W 20 and R 5 give E = 10.
    if (!given[E]) {
        if (!given[I]) {
            v[E] = SquareRoot(Multiply(v[W], v[R]));
            line += "E = Ra\u00edz Cuadrada (W x R)   ";
        } else if (given[R]) {
            v[E] = Multiply(v[I], v[R]);
            line += "E = I x R   ";
        } else {
            v[E] = Divide(v[W], v[I]);
            line += "E = W / I   ";
        }
    }
    // Tests the flag, not the number, since v[E] may already hold a computed value here.
    if (!given[I]) {
        if (!given[E]) {
            v[I] = SquareRoot(Divide(v[W], v[R]));
            line += "I = Ra\u00edz Cuadrada (W / R)   ";
        } else if (given[R]) {
            v[I] = Divide(v[E], v[R]);
            line += "I = E / R   ";
        } else {
            v[I] = Divide(v[W], v[E]);
            line += "I = W / E   ";
        }
    }
    if (!given[R]) {
        if (!given[E]) {
            v[R] = Divide(v[W], IntegerPower(v[I], 2));
            line += "R = (W / I^2)   ";
        } else if (given[I]) {
            v[R] = Divide(v[E], v[I]);
            line += "R = E / I   ";
        } else {
            v[R] = Divide(IntegerPower(v[E], 2), v[W]);
            line += "R = (E^2) / W   ";
        }
    }
    if (!given[W]) {
        if (!given[E]) {
            v[W] = Multiply(IntegerPower(v[I], 2), v[R]);
            line += "W = (I^2) x R   ";
        } else if (given[I]) {
            v[W] = Multiply(v[E], v[I]);
            line += "W = E x I   ";
        } else {
            v[W] = Divide(IntegerPower(v[E], 2), v[R]);
            line += "W = (E^2) / R   ";
        }
    }

    ByQuantity<std::string> texts;
    // Given rows are reformatted too; 0.5 in base units becomes 500 in a row with exponent -3.
    for (const Quantity q : kQuantities)
        texts[q] = FormatNumber(Rescale(v[q], 0, panel.rows[q].unitExponent), sep);

    // Nothing is written before every calculation has succeeded.
    for (const Quantity q : kQuantities) panel.rows[q].text = std::move(texts[q]);
    ByQuantity<bool> computed{};
    for (const Quantity q : kQuantities) computed[q] = !given[q];
    return {std::nullopt, std::move(line), computed};
}

}  // namespace tarvenic
