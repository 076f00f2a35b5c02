#include "core/units.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "core/utf8.h"

namespace tarvenic {
namespace {

using utf8::CharacterCount;

struct ItemCase {
    int row;   // 1..4
    int item;  // 1..4
    const char* label;
    std::size_t characters;
    int exponent;
};

// Every item of the four lists: label, length of the whole text in characters, exponent.
const ItemCase kItems[] = {
    {1, 1, "M Ohms (10^6 Ohms)", 87, 6},
    {1, 2, "K Ohms (10^3 Ohms)", 88, 3},
    {1, 3, "Ohms", 98, 0},
    {1, 4, "m Ohms (10^-3 Ohms)", 88, -3},  // milli: the prefix agrees with the exponent
    {2, 1, "KV (10^3 V)", 105, 3},
    {2, 2, "V", 112, 0},
    {2, 3, "mV (10^-3 V)", 105, -3},
    {2, 4, "\u00b5V (10^-6 V)", 105, -6},
    {3, 1, "A (Ampere)", 105, 0},
    {3, 2, "mA  (mili Ampere) (10^-3 A)", 97, -3},
    {3, 3, "\u00b5A (micro Ampere) (10^-6 A)", 95, -6},
    {3, 4, "nA (nano Ampere) (10^-9 A)", 94, -9},
    {4, 1, "KW (kilo Watt) (10^3 W)", 95, 3},
    {4, 2, "W (Watt)", 104, 0},
    {4, 3, "mW (mili Watt) (10^-3 W)", 95, -3},
    {4, 4, "\u00b5W (micro Watt) (10^-6 W)", 93, -6},
};

TEST(UnitLists, EveryItemHasItsLabelLengthAndExponent) {
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " item " << c.item);
        const UnitItem& item = kUnitLists.values[static_cast<std::size_t>(c.row - 1)]
                                   .items[static_cast<std::size_t>(c.item - 1)];
        const std::string text = UnitItemText(item);
        EXPECT_EQ(item.label, c.label);
        EXPECT_EQ(CharacterCount(text), c.characters);
        // label, then only blanks, then the six-character code
        EXPECT_EQ(text.find_first_not_of(' ', item.label.size()), text.size() - 6);
        EXPECT_EQ(text.substr(text.size() - 6, 4), "x10^");
        EXPECT_EQ(UnitExponent(text), c.exponent);
        EXPECT_EQ(ItemExponent(kQuantities[static_cast<std::size_t>(c.row - 1)],
                               static_cast<std::size_t>(c.item - 1)),
                  c.exponent);
    }
}

TEST(UnitLists, DefaultItemIsTheOneWithExponentZero) {
    const ByQuantity<std::size_t> expectedDefault{{2, 1, 0, 1}};  // Ohms, V, A (Ampere), W (Watt)
    for (const Quantity quantity : kQuantities) {
        SCOPED_TRACE(static_cast<int>(quantity));
        const UnitList& list = kUnitLists[quantity];
        EXPECT_EQ(list.defaultItem, expectedDefault[quantity]);
        EXPECT_EQ(UnitExponent(UnitItemText(list.items[list.defaultItem])), 0);
    }
}

TEST(UnitExponent, ReadsMalformedCodesWithoutFailing) {
    const struct {
        const char* text;
        int exponent;
    } cases[] = {
        {"", 0},                                            // no item selected
        {"7", 7},                                           // shorter than a code
        {"x10^  ", 0},                                      // ends after its blanks
        {"x10^ -", 0},                                      // ends after its sign
        {"x10^-x", 0},                                      // no digit read: 0, whatever the sign
        {"x10^5x", 5},                                      // stops at the first non-digit
        {"x10^5 ", 5},                                      // a trailing blank is a non-digit too
        {"x10^$A", 10},                                     // "$" makes the digit hexadecimal
        {"x10^$f", 15}, {"x10^$G", 0}, {"x10^5\u00b5", 5},  // the last two characters, not the last two bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnitExponent(c.text), c.exponent);
    }
}

}  // namespace
}  // namespace tarvenic
