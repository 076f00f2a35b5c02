// The four quantities, their unit lists and the exponent code that every unit item carries.
//
// Rows are numbered 1 to 4 in the order R (ohm), E (volt), I (ampere), W (watt). Each row has a fixed
// list of four unit items. An item text is its label, a run of blanks that pushes the rest out of the
// visible width of the list, and a six-character code "x10^" + two-character exponent, e.g.
//   "K Ohms (10^3 Ohms)" + 64 blanks + "x10^+3"   -> exponent 3
// Texts are UTF-8; the micro sign is U+00B5.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvenic {

inline constexpr int kRowCount = 4;
inline constexpr int kUnitsPerRow = 4;

struct UnitItem {
    std::string_view label;
    int blanks;             // run of spaces between the label and the code
    std::string_view code;  // "x10^" followed by the two-character exponent code
};

struct UnitList {
    std::array<UnitItem, kUnitsPerRow> items;
    int defaultItem;  // 1-based position of the item with exponent 0
};

// Rows 1 to 4 at indices 0 to 3.
inline constexpr std::array<UnitList, kRowCount> kUnitLists{{
    {{{{"M Ohms (10^6 Ohms)", 63, "x10^+6"},
       {"K Ohms (10^3 Ohms)", 64, "x10^+3"},
       {"Ohms", 88, "x10^ 0"},
       {"m Ohms (10^-3 Ohms)", 63, "x10^-3"}}},
     3},
    {{{{"KV (10^3 V)", 88, "x10^+3"},
       {"V", 105, "x10^ 0"},
       {"mV (10^-3 V)", 87, "x10^-3"},
       {"\u00b5V (10^-6 V)", 87, "x10^-6"}}},
     2},
    {{{{"A (Ampere)", 89, "x10^ 0"},
       {"mA  (mili Ampere) (10^-3 A)", 64, "x10^-3"},
       {"\u00b5A (micro Ampere) (10^-6 A)", 62, "x10^-6"},
       {"nA (nano Ampere) (10^-9 A)", 62, "x10^-9"}}},
     1},
    {{{{"KW (kilo Watt) (10^3 W)", 66, "x10^+3"},
       {"W (Watt)", 90, "x10^ 0"},
       {"mW (mili Watt) (10^-3 W)", 65, "x10^-3"},
       {"\u00b5W (micro Watt) (10^-6 W)", 62, "x10^-6"}}},
     2},
}};

// The full text of a unit item: label, blanks, code.
//   UnitItemText(kUnitLists[1].items[1]) -> "V" + 105 blanks + "x10^ 0"
std::string UnitItemText(const UnitItem& item);

// The exponent code of an item text: its last two characters read as a signed decimal integer.
// Leading spaces are skipped, then one optional "+" or "-" (or "$", which makes the digits
// hexadecimal), then digits to the end. Never fails:
//   "...x10^+6" -> 6    "...x10^ 0" -> 0    "...x10^-9" -> -9
// A malformed code yields the digits read before the first non-digit, without the sign, or 0 when no
// digit was read:  "-x" -> 0   "5x" -> 5   "$A" -> 10   "" -> 0
int UnitExponent(std::string_view itemText);

}  // namespace tarvenic
