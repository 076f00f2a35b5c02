// The four quantities, their unit lists and the exponent code that every unit item carries.
//
// The quantities are R (ohm), E (volt), I (ampere) and W (watt), in that order: the order of the
// window's rows and of every pass over them. Each has a fixed list of four unit items. An item text is its
// label, a run of blanks that pushes the rest out of the visible width of the list, and a six-character code
// "x10^" + two-character exponent, e.g.
//   "K Ohms (10^3 Ohms)" + 64 blanks + "x10^+3"   -> exponent 3
// Texts are UTF-8; the micro sign is U+00B5.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenic {

enum class Quantity : std::uint8_t { R, E, I, W };

inline constexpr std::size_t kQuantityCount = 4;
inline constexpr std::array<Quantity, kQuantityCount> kQuantities{Quantity::R, Quantity::E, Quantity::I,
                                                                  Quantity::W};

// One value for each quantity, indexed by the quantity and walked in the order of kQuantities.
template <typename T>
struct ByQuantity {
    std::array<T, kQuantityCount> values;

    constexpr T& operator[](Quantity q) { return values[static_cast<std::size_t>(q)]; }
    constexpr const T& operator[](Quantity q) const { return values[static_cast<std::size_t>(q)]; }
    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }

    bool operator==(const ByQuantity&) const = default;
};

inline constexpr std::size_t kUnitsPerList = 4;

struct UnitItem {
    std::string_view label;
    int blanks;             // run of spaces between the label and the code
    std::string_view code;  // "x10^" followed by the two-character exponent code
};

struct UnitList {
    std::array<UnitItem, kUnitsPerList> items;
    std::size_t defaultItem;  // index of the base unit, the item with exponent 0
};

inline constexpr ByQuantity<UnitList> kUnitLists{{{
    {{{{"M Ohms (10^6 Ohms)", 63, "x10^+6"},
       {"K Ohms (10^3 Ohms)", 64, "x10^+3"},
       {"Ohms", 88, "x10^ 0"},
       {"m Ohms (10^-3 Ohms)", 63, "x10^-3"}}},
     2},
    {{{{"KV (10^3 V)", 88, "x10^+3"},
       {"V", 105, "x10^ 0"},
       {"mV (10^-3 V)", 87, "x10^-3"},
       {"\u00b5V (10^-6 V)", 87, "x10^-6"}}},
     1},
    {{{{"A (Ampere)", 89, "x10^ 0"},
       {"mA  (mili Ampere) (10^-3 A)", 64, "x10^-3"},
       {"\u00b5A (micro Ampere) (10^-6 A)", 62, "x10^-6"},
       {"nA (nano Ampere) (10^-9 A)", 62, "x10^-9"}}},
     0},
    {{{{"KW (kilo Watt) (10^3 W)", 66, "x10^+3"},
       {"W (Watt)", 90, "x10^ 0"},
       {"mW (mili Watt) (10^-3 W)", 65, "x10^-3"},
       {"\u00b5W (micro Watt) (10^-6 W)", 62, "x10^-6"}}},
     1},
}}};

// The full text of a unit item: label, blanks, code.
//   UnitItemText(kUnitLists[Quantity::E].items[1]) -> "V" + 105 blanks + "x10^ 0"
std::string UnitItemText(const UnitItem& item);

// The exponent code of an item text: its last two characters read as a signed decimal integer.
// Leading spaces are skipped, then one optional "+" or "-" (or "$", which makes the digits
// hexadecimal), then digits to the end. Never fails:
//   "...x10^+6" -> 6    "...x10^ 0" -> 0    "...x10^-9" -> -9
// The codes of kUnitLists are all of the forms above; for a text from elsewhere a malformed code
// yields the digits read before the first non-digit, without the sign, or 0 when no digit was read:
//   "-x" -> 0   "5x" -> 5   "$A" -> 10   "" -> 0
int UnitExponent(std::string_view itemText);

// The exponent of item `item` of the unit list of `quantity`, read from its text as above.
//   ItemExponent(Quantity::I, 3) -> -9 (nA)
int ItemExponent(Quantity quantity, std::size_t item);

}  // namespace tarvenic
