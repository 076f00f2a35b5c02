#include "core/panel.h"

#include <algorithm>
#include <string_view>

#include "core/arithmetic.h"
#include "core/errors.h"
#include "core/number_text.h"

namespace tarvenic {

namespace {

// A field's text after Clear or a text that is no number. Assigned with assign(1, '0'), not = "0",
// over which GCC 12 reports a false -Wrestrict on 32-bit targets.
constexpr char kZeroDigit = '0';

bool IsBlankOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

// The item of a list whose exponent is `exponent`; every exponent a row can hold names one.
std::size_t ItemWithExponent(Quantity quantity, int exponent) {
    for (std::size_t item = 0; item < kUnitsPerList; ++item) {
        if (ItemExponent(quantity, item) == exponent) return item;
    }
    return kUnitLists[quantity].defaultItem;
}

}  // namespace

void SelectDefaultUnits(QuantityPanel& panel) {
    for (const Quantity quantity : kQuantities) {
        panel.rows[quantity].unit = kUnitLists[quantity].defaultItem;
        panel.rows[quantity].unitExponent = 0;
    }
}

void Clear(QuantityPanel& panel) {
    SelectDefaultUnits(panel);
    for (QuantityRow& row : panel.rows) row.text.assign(1, kZeroDigit);
}

void LeaveField(QuantityRow& row) {
    // The blank test comes first, so that a blank decimal separator cannot make blanks a number.
    if (IsBlankOnly(row.text) || !TryParseNumber(row.text)) row.text.assign(1, kZeroDigit);
}

std::exception_ptr ChangeUnit(QuantityRow& row, Quantity quantity) {
    const int newExp = ItemExponent(quantity, row.unit);
    try {
        row.text = FormatNumber(Rescale(ParseNumber(row.text), row.unitExponent, newExp));
        row.unitExponent = static_cast<std::int8_t>(newExp);
        return nullptr;
    } catch (const Error&) {
        row.unit = ItemWithExponent(quantity, row.unitExponent);
        return std::current_exception();
    }
}

}  // namespace tarvenic
