/*
 * Joins unit items into their list texts and reads the exponent back from the tail of such a text.
 * Because the code ends the full text, ItemExponent can parse the code alone and get the same
 * result without building the string.
 */
#include "core/units.h"

#include "core/utf8.h"

namespace tarvenic {

namespace {

// Returns -1 for a character that is no digit in the base, which ends the loop in UnitExponent.
int DigitValue(char c, int base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UnitItemText(const UnitItem& item) {
    std::string text;
    text.reserve(item.label.size() + static_cast<std::size_t>(item.blanks) + item.code.size());
    text.append(item.label);
    text.append(static_cast<std::size_t>(item.blanks), ' ');
    text.append(item.code);
    return text;
}

int UnitExponent(std::string_view itemText) {
    const std::string_view code = utf8::LastCharacters(itemText, 2);
    std::size_t i = 0;
    while (i < code.size() && code[i] == ' ') ++i;

    bool negative = false;
    int base = 10;
    if (i < code.size() && (code[i] == '+' || code[i] == '-' || code[i] == '$')) {
        negative = code[i] == '-';
        base = code[i] == '$' ? 16 : 10;
        ++i;
    }

    int value = 0;
    // At most two characters are left, so the value cannot exceed 99.
    for (; i < code.size(); ++i) {
        const int digit = DigitValue(code[i], base);
        if (digit < 0) return value;  // malformed: the digits so far, sign dropped
        value = value * base + digit;
    }
    return negative ? -value : value;
}

// The item must be below kUnitsPerList; the index is not checked.
int ItemExponent(Quantity quantity, std::size_t item) {
    return UnitExponent(kUnitLists[quantity].items[item].code);
}

}  // namespace tarvenic
