/*
 * Solves the panel as a plain long double program would, giving the benchmarks a side to compare
 * Solve with. Texts are scaled to base units, the two missing quantities are derived from the two
 * given ones, and the results are scaled back and formatted. The panel and the formula line are
 * written only after every step has succeeded.
 */
#include "bench/library_solve.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/solve.h"

namespace tarvenic::bench {

namespace {

// 10^exponent for the exponents a unit list holds (-9 to 6), as a long double literal each.
long double UnitFactor(int exponent) {
    static constexpr long double kFactors[] = {1e-9L, 1e-8L, 1e-7L, 1e-6L, 1e-5L, 1e-4L, 1e-3L, 1e-2L,
                                               1e-1L, 1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L};
    // The offset maps -9 to index 0 and 6 to index 15; exponent 3 takes index 12, 1e3. The
    // exponent must stay within that range.
    return kFactors[exponent + 9];
}

}  // namespace

bool LibrarySolve(QuantityPanel& panel, std::string& formulaLine) {
    constexpr Quantity R = Quantity::R, E = Quantity::E, I = Quantity::I, W = Quantity::W;
    ByQuantity<long double> v;
    ByQuantity<bool> given;
    int givenCount = 0;
    for (const Quantity q : kQuantities) {
        const QuantityRow& row = panel.rows[q];
        char* end = nullptr;
        v[q] = std::strtold(row.text.c_str(), &end) * UnitFactor(row.unitExponent);
        // strtold leaves end at the start when it finds no number, as with an empty text.
        if (end == row.text.c_str()) return false;
        // Zero marks a quantity to be worked out, so "0" and "0.0" both count as missing.
        given[q] = v[q] != 0;
        givenCount += given[q];
    }
    if (givenCount != 2) return false;

    std::string line(kFormulaHead);
    // The branches test given, which stays unchanged, so each result comes from the two entered
    // values and not from one derived above. With R = 10000 and E = 5, I = 5 / 10000 = 0.0005 and
    // W = 25 / 10000 = 0.0025.
    if (!given[E]) {
        if (!given[I]) {
            v[E] = std::sqrt(v[W] * v[R]);
            line += "E = Ra\u00edz Cuadrada (W x R)   ";
        } else if (given[R]) {
            v[E] = v[I] * v[R];
            line += "E = I x R   ";
        } else {
            v[E] = v[W] / v[I];
            line += "E = W / I   ";
        }
    }
    if (!given[I]) {
        if (!given[E]) {
            v[I] = std::sqrt(v[W] / v[R]);
            line += "I = Ra\u00edz Cuadrada (W / R)   ";
        } else if (given[R]) {
            v[I] = v[E] / v[R];
            line += "I = E / R   ";
        } else {
            v[I] = v[W] / v[E];
            line += "I = W / E   ";
        }
    }
    if (!given[R]) {
        if (!given[E]) {
            v[R] = v[W] / (v[I] * v[I]);
            line += "R = (W / I^2)   ";
        } else if (given[I]) {
            v[R] = v[E] / v[I];
            line += "R = E / I   ";
        } else {
            v[R] = v[E] * v[E] / v[W];
            line += "R = (E^2) / W   ";
        }
    }
    if (!given[W]) {
        if (!given[E]) {
            v[W] = v[I] * v[I] * v[R];
            line += "W = (I^2) x R   ";
        } else if (given[I]) {
            v[W] = v[E] * v[I];
            line += "W = E x I   ";
        } else {
            v[W] = v[E] * v[E] / v[R];
            line += "W = (E^2) / R   ";
        }
    }

    // Results wait here so that a later row's failure leaves the panel untouched.
    ByQuantity<std::string> texts;
    for (const Quantity q : kQuantities) {
        const long double shown = v[q] / UnitFactor(panel.rows[q].unitExponent);
        // Also catches the NaN from the square root of a negative number.
        if (!std::isfinite(shown)) return false;
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.9Lg", shown);
        texts[q] = buffer;
    }
    for (const Quantity q : kQuantities) panel.rows[q].text = std::move(texts[q]);
    formulaLine = std::move(line);
    return true;
}

}  // namespace tarvenic::bench
