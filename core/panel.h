// The editable state of the calculator: its four rows. The session (core/calculator.h) holds a panel
// and applies the rules of the rows to it; the solve (core/solve.h) reads and writes it.
//
// A panel row holds what a front end shows for one quantity: the field's text, the item its unit list
// shows, and the exponent in which the field's number is expressed. The exponent follows the unit
// shown only once a change of unit has converted the number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/units.h"

namespace tarvenic {

struct QuantityRow {
    std::string text = "0";        // the field's characters, as typed or as last written
    std::int8_t unitExponent = 0;  // the power of ten in which the number in `text` is expressed
    std::size_t unit = 0;          // the item of the row's unit list that the list shows

    bool operator==(const QuantityRow&) const = default;
};

// The panel as the window opens: every text "0", every list on its base unit, every exponent 0.
struct QuantityPanel {
    ByQuantity<QuantityRow> rows{{{{"0", 0, kUnitLists[Quantity::R].defaultItem},
                                   {"0", 0, kUnitLists[Quantity::E].defaultItem},
                                   {"0", 0, kUnitLists[Quantity::I].defaultItem},
                                   {"0", 0, kUnitLists[Quantity::W].defaultItem}}}};

    bool operator==(const QuantityPanel&) const = default;
};

}  // namespace tarvenic
