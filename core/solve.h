// The solve command over the calculator's panel (core/panel.h).
//
// Solve reads the four texts and exponents; when exactly two quantities are non-zero it works out the
// other two by Ohm's law and the power law, writes all four texts and returns the formula line, else
// it returns the notice to show and writes nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/panel.h"

namespace tarvenic {

// What a solve hands back: the notice to show instead of a result, or the formula line of the result
// and which two quantities were worked out.
struct SolveResult {
    std::optional<std::string_view> notice;  // set when the panel was left unchanged
    std::string formulaLine;                 // set when the panel was solved; empty with a notice
    ByQuantity<bool> computed{};             // the two worked out; none with a notice

    bool operator==(const SolveResult&) const = default;
};

inline constexpr std::string_view kTooManyValuesNotice =
    "Debe completar solamente dos valores para calcular los restantes";
inline constexpr std::string_view kTooFewValuesNotice =
    "Debe completar dos valores para calcular los restantes";
inline constexpr std::string_view kFormulaHead = "F\u00f3rmulas utilizadas: ";

// The solve command. Reads each row's text with ParseNumber and brings it to its base unit with
// Rescale(number, unitExponent, 0); a value is given when it is not zero. With exactly two given values
// it computes the missing ones (in the order E, I, R, W, each only from given values), rescales all
// four to their rows' exponents, writes them with FormatNumber (with `sep`) and returns, with no notice, the
// formula line: kFormulaHead followed by one note per computed quantity, and marks those two computed.
//   R "10", E "5" (exponents 0) -> texts "10" "5" "0.5" "2.5",
//   formula line "Fórmulas utilizadas: I = E / R   W = (E^2) / R   ", computed I and W
// With more or fewer than two given values it returns kTooManyValuesNotice or kTooFewValuesNotice
// and changes nothing. Throws EConvertError (the first row, in order, whose text is not a number),
// EInvalidOp, EZeroDivide or EOverflow, and then too changes nothing. Writes only the texts.
SolveResult Solve(QuantityPanel& panel, const DecimalSeparator& sep = {});

}  // namespace tarvenic
