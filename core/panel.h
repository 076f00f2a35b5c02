// The editable state of the calculator, and the rules of its rows outside the solve (core/solve.h).
//
// A panel row holds what the window shows for one quantity: the field's text, the item its unit list
// shows, and the exponent in which the field's number is expressed. The exponent follows the unit
// shown only once a change of unit has converted the number. The window reads a row from its
// widgets, applies one of the rules below and writes the row back; the rules decide everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/units.h"

namespace tarvenic {

struct QuantityRow {
    std::string text = "0";        // the field's characters, as typed or as last written
    std::int8_t unitExponent = 0;  // the power of ten in which the number in `text` is expressed
    std::size_t unit = 0;          // the item of the row's unit list that the list shows

    bool operator==(const QuantityRow&) const = default;
};

// The window as it opens: every text "0", every list on its base unit, every exponent 0.
struct QuantityPanel {
    ByQuantity<QuantityRow> rows{{{{"0", 0, kUnitLists[Quantity::R].defaultItem},
                                   {"0", 0, kUnitLists[Quantity::E].defaultItem},
                                   {"0", 0, kUnitLists[Quantity::I].defaultItem},
                                   {"0", 0, kUnitLists[Quantity::W].defaultItem}}}};

    bool operator==(const QuantityPanel&) const = default;
};

// The window's first show: every list on its base unit and every exponent 0; the texts stay.
void SelectDefaultUnits(QuantityPanel& panel);

// "Borrar valores": SelectDefaultUnits, then every text "0". Nothing is converted.
void Clear(QuantityPanel& panel);

// Leaving a field: a text that is empty or holds only blanks (codes 0 to 32), or that ParseNumber
// rejects, becomes "0"; any other text stays exactly as typed. Never fails.
//   "" -> "0"   " \t" -> "0"   "abc" -> "0"   " 007 " -> " 007 "   "1e5000" -> "0" (overflow)
void LeaveField(QuantityRow& row);

// A change of unit: the row's list has just taken item `row.unit`. The number in `row.text`, read by
// ParseNumber, is rescaled from `row.unitExponent` to that item's exponent and written by FormatNumber,
// and `row.unitExponent` becomes that exponent:
//   E "5" in V (exp 0), item mV chosen -> "5000", exp -3;  then item V chosen -> "5", exp 0
//   R "123.456789012" in ohm, item K Ohms chosen -> "0.123456789", exp 3
// When the text is not a number (EConvertError) or the rescale overflows (EOverflow), the text and
// the exponent stay, the list goes back to the item of the exponent in force (the number still counts
// in it), and the error is returned for the caller to report; else the result is empty.
[[nodiscard]] std::exception_ptr ChangeUnit(QuantityRow& row, Quantity quantity);

}  // namespace tarvenic
