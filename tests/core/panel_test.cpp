#include "core/panel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "core/number_text.h"

namespace tarvenic {
namespace {

TEST(LeaveField, KeepsANumberAsTypedAndTurnsAnythingElseToZero) {
    const struct {
        const char* typed;
        const char* left;
    } cases[] = {
        {"", "0"},
        {" \t", "0"},        // blanks and a pasted tab
        {"\x01 \x1f", "0"},  // every code up to 32 is a blank
        {"abc", "0"},
        {"1e5000", "0"},     // overflows: not a number either
        {"007", "007"},      // not re-written
        {" 2.5 ", " 2.5 "},  // nor trimmed
        {"\u00a0"
         "1",
         "0"},  // the no-break space is no blank, and no number
        {"-0", "-0"},
        {"1E-9", "1E-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The power -3 is not the 0 of a freshly opened panel, so a call that reset the row would
        // be noticed.
        QuantityRow row{c.typed, -3, 2};
        LeaveField(row);
        EXPECT_EQ(row, (QuantityRow{c.left, -3, 2})) << "only the text may change";
    }
}

// A lone separator reads as the number 0, so with a blank for a separator a text of blanks would be
// a number if the blank test did not come first. The space is not among the separators here: the
// number reader skips leading spaces, which would hide a missing blank test.
TEST(LeaveField, BlanksStayBlanksWhateverTheDecimalSeparator) {
    const struct {
        char32_t separator;
        const char* typed;
    } cases[] = {
        {U'\t', "\t"},
        {U'\t', " \t "},
        {U'\x1f', "\x1f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "separator U+" << std::hex << static_cast<unsigned>(c.separator));
        SetDecimalSeparator(c.separator);
        const bool readsAsNumber = TryParseNumber(c.typed).has_value();
        QuantityRow row{c.typed, 0, 0};
        LeaveField(row);
        SetDecimalSeparator(U'.');
        EXPECT_TRUE(readsAsNumber) << "no case for the blank test: the text is no number anyway";
        EXPECT_EQ(row.text, "0");
    }
}

struct UnitChangeCase {
    const char* name;
    Quantity quantity;
    QuantityRow before;  // its `unit` is the item just chosen
    QuantityRow after;
    const char* error = nullptr;  // the kind returned, if any
};
// A failing case is printed by its name, not as the bytes of the struct.
void PrintTo(const UnitChangeCase& c, std::ostream* out) { *out << c.name; }

// The value stays put while the text is rescaled by the difference of the powers: 5 at power 0
// becomes 5000 at -3. On failure the text and power stay, and the item returns to the one matching
// the power: R at power 3 goes back from item 3 to item 1. 1.1e4932 going from -3 to -9 would need
// a factor of 10^6, which overflows.
const UnitChangeCase kUnitChanges[] = {
    {"VoltsToMillivolts", Quantity::E, {"5", 0, 2}, {"5000", -3, 2}},
    {"MillivoltsBackToVolts", Quantity::E, {"5000", -3, 1}, {"5", 0, 1}},
    {"OhmsToKiloohms", Quantity::R, {"1500", 0, 1}, {"1.5", 3, 1}},
    {"NineDigitsKept", Quantity::E, {"123.456789012", 0, 0}, {"0.123456789", 3, 0}},
    {"BackFromNineDigits", Quantity::E, {"0.123456789", 3, 1}, {"123.456789", 0, 1}},
    {"ZeroStaysZero", Quantity::I, {"0", 0, 3}, {"0", -9, 3}},
    {"SameUnitOnlyRewrites", Quantity::W, {" 2.50 ", 0, 1}, {"2.5", 0, 1}},
    {"StepWattsToMilliwatts", Quantity::W, {"1.5", 0, 2}, {"1500", -3, 2}},
    {"StepMilliwattsToMicrowatts", Quantity::W, {"1500", -3, 3}, {"1500000", -6, 3}},
    {"NotANumberKeepsTheUnitInForce", Quantity::R, {"1,5", 3, 3}, {"1,5", 3, 1}, "EConvertError"},
    {"OverflowKeepsTheUnitInForce", Quantity::R, {"1e4932", 0, 3}, {"1e4932", 0, 2}, "EOverflow"},
    {"OverflowFromAnEarlierUnit", Quantity::I, {"1.1e4932", -3, 3}, {"1.1e4932", -3, 1}, "EOverflow"},
};

class ChangeUnitTest : public ::testing::TestWithParam<UnitChangeCase> {};

TEST_P(ChangeUnitTest, ConvertsOrKeepsTheRowAsItWas) {
    const UnitChangeCase& c = GetParam();
    QuantityRow row = c.before;
    // The error is returned, not thrown, so the row can be checked first for both outcomes.
    const std::exception_ptr error = ChangeUnit(row, c.quantity);
    EXPECT_EQ(row, c.after);
    if (!c.error) {
        EXPECT_FALSE(error);
        return;
    }
    // Must stop the test here, since rethrowing a null exception_ptr is undefined.
    ASSERT_TRUE(error);
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        EXPECT_STREQ(e.KindName(), c.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, ChangeUnitTest, ::testing::ValuesIn(kUnitChanges),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Panel, OpensFirstShowsAndClearsOnTheBaseUnits) {
    QuantityPanel panel;
    for (const Quantity q : kQuantities) {
        EXPECT_EQ(panel.rows[q], (QuantityRow{"0", 0, kUnitLists[q].defaultItem}));
        EXPECT_EQ(ItemExponent(q, panel.rows[q].unit), 0);
    }

    const QuantityPanel opened = panel;
    panel.rows[Quantity::R] = {"1.5", 3, 1};
    panel.rows[Quantity::W] = {"abc", -6, 0};  // a list on KW while the number counts in µW
    QuantityPanel shown = panel;
    // Works on a copy so that the panel keeps its altered rows for Clear. Unlike a unit change,
    // this does not rescale: "1.5" at power 3 becomes "1.5" at power 0.
    SelectDefaultUnits(shown);
    EXPECT_EQ(shown.rows[Quantity::R], (QuantityRow{"1.5", 0, 2})) << "the first show keeps the texts";
    EXPECT_EQ(shown.rows[Quantity::W], (QuantityRow{"abc", 0, 1}));

    Clear(panel);
    EXPECT_EQ(panel, opened);
}

}  // namespace
}  // namespace tarvenic
