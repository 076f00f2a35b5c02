// The session, event by event: each table gives the events a user makes and the outcome each must
// hand back, with the rows the session then holds. No window is involved.
#include "core/calculator.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/number_text.h"

namespace tarvenic {

void PrintTo(const Outcome& o, std::ostream* out) {
    static const char* const kinds[] = {"Done", "Notice", "Error"};
    *out << kinds[static_cast<int>(o.kind)] << " box \"" << o.boxText << "\" rows";
    for (const bool changed : o.rowsChanged) *out << (changed ? " 1" : " 0");
    *out << " formula " << (o.formulaLine ? "\"" + *o.formulaLine + "\"" : std::string("none"))
         << " spoken \"" << o.spoken << "\" banners " << o.bannersChanged;
}

namespace {

using namespace std::string_view_literals;

constexpr Quantity R = Quantity::R, E = Quantity::E, I = Quantity::I, W = Quantity::W;

ByQuantity<bool> Rows(bool r, bool e, bool i, bool w) { return {{{r, e, i, w}}}; }

// A session whose row `quantity` counts in 10^exponent, its list on that unit.
void CountIn(Calculator& calculator, Quantity quantity, int exponent) {
    for (std::size_t item = 0; item < kUnitsPerList; ++item) {
        if (ItemExponent(quantity, item) == exponent) {
            ASSERT_EQ(calculator.UnitChosen(quantity, item, "0").kind, OutcomeKind::Done);
            return;
        }
    }
    FAIL() << "no item with exponent " << exponent;
}

TEST(FieldLeft, KeepsANumberAsTypedAndTurnsAnythingElseToZero) {
    const struct {
        std::string_view typed;
        const char* left;
    } cases[] = {
        {"", "0"},
        {" \t", "0"},        // blanks and a pasted tab
        {"\x01 \x1f", "0"},  // every code up to 32 is a blank
        {"abc", "0"},
        {"1e5000", "0"},  // overflows: not a number either
        {"5\0"
         "9"sv,
         "0"},               // a pasted NUL is a character like any other
        {"5\0"sv, "0"},      // even at the end
        {"007", "007"},      // not re-written
        {" 2.5 ", " 2.5 "},  // nor trimmed
        {"\u00a0"
         "1",
         "0"},  // the no-break space is no blank, and no number
        {"-0", "-0"},
        {"1E-9", "1E-9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed));
        Calculator calculator;
        CountIn(calculator, I, -3);
        const QuantityRow before = calculator.Row(I);
        EXPECT_EQ(calculator.FieldLeft(I, c.typed),
                  (Outcome{.rowsChanged = Rows(false, false, true, false)}));
        EXPECT_EQ(calculator.Row(I), (QuantityRow{c.left, before.unitExponent, before.unit}))
            << "only the text may change";
    }
}

// A lone separator reads as the number 0, so with a blank for a separator a text of blanks would be
// a number if the blank test did not come first. The space is not among the separators here: the
// number reader skips leading spaces, which would hide a missing blank test.
TEST(FieldLeft, BlanksStayBlanksWhateverTheDecimalSeparator) {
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
        const DecimalSeparator separator(c.separator);
        EXPECT_TRUE(TryParseNumber(c.typed, separator).has_value())
            << "no case for the blank test: the text is no number anyway";
        Calculator calculator;
        calculator.SetDecimalSeparator(separator);
        calculator.FieldLeft(R, c.typed);
        EXPECT_EQ(calculator.Row(R).text, "0");
    }
}

struct UnitChangeCase {
    const char* name;
    Quantity quantity;
    QuantityRow before;  // its `unit` is the item just chosen
    QuantityRow after;
    std::string_view report{};  // the error box's text, if any
};
// A failing case is printed by its name, not as the bytes of the struct.
void PrintTo(const UnitChangeCase& c, std::ostream* out) { *out << c.name; }

const UnitChangeCase kUnitChanges[] = {
    {"VoltsToMillivolts", E, {"5", 0, 2}, {"5000", -3, 2}},
    {"MillivoltsBackToVolts", E, {"5000", -3, 1}, {"5", 0, 1}},
    {"OhmsToKiloohms", R, {"1500", 0, 1}, {"1.5", 3, 1}},
    {"NineDigitsKept", E, {"123.456789012", 0, 0}, {"0.123456789", 3, 0}},
    {"BackFromNineDigits", E, {"0.123456789", 3, 1}, {"123.456789", 0, 1}},
    {"ZeroStaysZero", I, {"0", 0, 3}, {"0", -9, 3}},
    {"SameUnitOnlyRewrites", W, {" 2.50 ", 0, 1}, {"2.5", 0, 1}},
    {"StepWattsToMilliwatts", W, {"1.5", 0, 2}, {"1500", -3, 2}},
    {"StepMilliwattsToMicrowatts", W, {"1500", -3, 3}, {"1500000", -6, 3}},
    {"NotANumberKeepsTheUnitInForce",
     R,
     {"1,5", 3, 3},
     {"1,5", 3, 1},
     "'\u20681,5\u2069' is not a valid floating point value."},
    {"NulIsNoNumber",
     R,
     {std::string("5\0"
                  "9"sv),
      0, 1},
     {std::string("5\0"
                  "9"sv),
      0, 2},
     "'\u20685\0"
     "9\u2069' is not a valid floating point value."sv},
    {"OverflowKeepsTheUnitInForce", R, {"1e4932", 0, 3}, {"1e4932", 0, 2}, "Floating point overflow."},
    {"OverflowFromAnEarlierUnit", I, {"1.1e4932", -3, 3}, {"1.1e4932", -3, 1}, "Floating point overflow."},
    {"ItemBeyondTheListChangesNothing", W, {"7", -3, 4}, {"7", -3, 2}},
};

class UnitChosenTest : public ::testing::TestWithParam<UnitChangeCase> {};

TEST_P(UnitChosenTest, ConvertsOrKeepsTheRowAsItWas) {
    const UnitChangeCase& c = GetParam();
    Calculator calculator;
    CountIn(calculator, c.quantity, c.before.unitExponent);
    const Outcome outcome = calculator.UnitChosen(c.quantity, c.before.unit, c.before.text);
    EXPECT_EQ(calculator.Row(c.quantity), c.after);
    Outcome expected;
    expected.rowsChanged[c.quantity] = true;
    if (!c.report.empty()) {
        expected.kind = OutcomeKind::Error;
        expected.boxText = c.report;
    }
    EXPECT_EQ(outcome, expected);
}

INSTANTIATE_TEST_SUITE_P(Calculator, UnitChosenTest, ::testing::ValuesIn(kUnitChanges),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Calculator, OpensFirstShowsAndClearsOnTheBaseUnits) {
    Calculator calculator;
    for (const Quantity q : kQuantities) {
        EXPECT_EQ(calculator.Row(q), (QuantityRow{"0", 0, kUnitLists[q].defaultItem}));
        EXPECT_EQ(ItemExponent(q, calculator.Row(q).unit), 0);
    }
    const QuantityPanel opened = calculator.Panel();

    calculator.UnitChosen(R, 1, "1500");  // 1.5 K Ohms
    calculator.UnitChosen(W, 3, "abc");   // refused: the list goes back to W
    EXPECT_EQ(calculator.FirstShown({{{"1.5", "0", "0", "abc"}}}),
              (Outcome{.rowsChanged = Rows(true, true, true, true), .bannersChanged = true}));
    EXPECT_EQ(calculator.Row(R), (QuantityRow{"1.5", 0, 2})) << "the first show keeps the texts";
    EXPECT_EQ(calculator.Row(W), (QuantityRow{"abc", 0, 1}));

    calculator.UnitChosen(R, 1, "1500");
    calculator.Calculate({{{"1.5", "3", "0", "0"}}});
    EXPECT_EQ(calculator.ClearValues(), (Outcome{.rowsChanged = Rows(true, true, true, true)}));
    EXPECT_EQ(calculator.Panel(), opened);
    EXPECT_EQ(calculator.FormulaLine(), "F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R   ")
        << "the formula line stays";
}

struct CalculateCase {
    const char* name;
    FieldTexts texts;
    std::optional<Quantity> focused;
    Outcome outcome;
    ByQuantity<const char*> after;  // the texts the session holds after the press
};
void PrintTo(const CalculateCase& c, std::ostream* out) { *out << c.name; }

const CalculateCase kCalculations[] = {
    {"TwoValuesSolve",
     {{{"10", "5", "0", "0"}}},
     std::nullopt,
     {.rowsChanged = Rows(true, true, true, true),
      .formulaLine = "F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R   ",
      .spoken = "(I) Corriente: 0.5 A (Ampere). (W) Potencia: 2.5 W (Watt). "
                "F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R"},
     {{{"10", "5", "0.5", "2.5"}}}},
    {"OneValueIsANotice",
     {{{"10", "0", "0", "0"}}},
     std::nullopt,
     {.kind = OutcomeKind::Notice, .boxText = "Debe completar dos valores para calcular los restantes"},
     {{{"10", "0", "0", "0"}}}},
    {"ThreeValuesAreANotice",
     {{{"1", "2", "3", "0"}}},
     std::nullopt,
     {.kind = OutcomeKind::Notice,
      .boxText = "Debe completar solamente dos valores para calcular los restantes"},
     {{{"1", "2", "3", "0"}}}},
    {"ATextThatDoesNotReadIsAnError",
     {{{"10", "x", "0", "0"}}},
     std::nullopt,
     {.kind = OutcomeKind::Error, .boxText = "'\u2068x\u2069' is not a valid floating point value."},
     {{{"10", "x", "0", "0"}}}},
    {"NegativeRootIsAnError",
     {{{"1", "0", "0", "-1"}}},
     std::nullopt,
     {.kind = OutcomeKind::Error, .boxText = "Invalid floating point operation."},
     {{{"1", "0", "0", "-1"}}}},
    // A press while a field holds the focus (a press from assistive technology, a browser that gives
    // buttons no focus) meets the field's exit rule first, as a click does.
    {"TheFocusedFieldIsLeftFirst",
     {{{"abc", "5", "2", "0"}}},
     R,
     {.rowsChanged = Rows(true, true, true, true),
      .formulaLine = "F\u00f3rmulas utilizadas: R = E / I   W = E x I   ",
      .spoken = "(R) Resistencia: 2.5 Ohms. (W) Potencia: 10 W (Watt). "
                "F\u00f3rmulas utilizadas: R = E / I   W = E x I"},
     {{{"2.5", "5", "2", "10"}}}},
    {"TheFocusedFieldIsLeftBeforeANotice",
     {{{"0", "5", "\t", "0"}}},
     I,
     {.kind = OutcomeKind::Notice,
      .boxText = "Debe completar dos valores para calcular los restantes",
      .rowsChanged = Rows(false, false, true, false)},
     {{{"0", "5", "0", "0"}}}},
};

class CalculateTest : public ::testing::TestWithParam<CalculateCase> {};

TEST_P(CalculateTest, SolvesOrNamesTheBoxToOpen) {
    const CalculateCase& c = GetParam();
    Calculator calculator;
    EXPECT_EQ(calculator.Calculate(c.texts, c.focused), c.outcome);
    for (const Quantity q : kQuantities) EXPECT_EQ(calculator.Row(q).text, c.after[q]);
    EXPECT_EQ(calculator.FormulaLine(), c.outcome.formulaLine.value_or(""));
}

INSTANTIATE_TEST_SUITE_P(Calculator, CalculateTest, ::testing::ValuesIn(kCalculations),
                         [](const auto& test) { return std::string(test.param.name); });

// The separator is the session's: two sessions of two locales read and write each their own.
TEST(Calculator, EachSessionReadsAndWritesWithItsOwnSeparator) {
    Calculator comma, point;
    comma.SetDecimalSeparator(DecimalSeparator(U','));
    const FieldTexts texts{{{"2,5", "5", "0", "0"}}};
    EXPECT_EQ(comma.Calculate(texts).kind, OutcomeKind::Done);
    EXPECT_EQ(comma.Row(I).text, "2");
    EXPECT_EQ(comma.Row(W).text, "10");
    EXPECT_EQ(point.Calculate(texts).kind, OutcomeKind::Error);
    EXPECT_EQ(comma.UnitChosen(R, 1, "2,5").kind, OutcomeKind::Done);
    EXPECT_EQ(comma.Row(R).text, "0,0025");
    EXPECT_EQ(point.Separator(), DecimalSeparator());
}

// Which picture of each pair shows, tick by tick, as the two timers of the window fire in the first
// 20 s (at 20 s the upper pair's tick comes first).
TEST(Calculator, BannerTicksTurnThePictures) {
    Calculator calculator;
    std::string seen;
    for (int ms = 1000; ms <= 20000; ms += 1000) {
        for (const BannerTimer timer : {BannerTimer::Upper, BannerTimer::Lower}) {
            if (ms % BannerInterval(timer) != 0) continue;
            EXPECT_EQ(calculator.BannerTimerTicked(timer), (Outcome{.bannersChanged = true}));
        }
        const BannerFlags& shown = calculator.Banners();
        seen += shown.Shows(Banner::UpperFirst) ? '3' : '4';
        seen += shown.Shows(Banner::LowerFirst) ? '1' : '6';
        ASSERT_NE(shown.Shows(Banner::UpperFirst), shown.Shows(Banner::UpperSecond)) << ms;
        ASSERT_NE(shown.Shows(Banner::LowerFirst), shown.Shows(Banner::LowerSecond)) << ms;
    }
    EXPECT_EQ(seen, "3131314141414131313636464646413131313141");
}

// The clock read at any moment shows what the timers, ticking in order, have set by then: at every
// second of the first hour and a minute (the rotation repeats every 40 s), and just before the next
// second, when no timer has ticked since.
TEST(Calculator, TheBannerClockShowsWhatTheTimersHaveSet) {
    Calculator ticked;
    for (std::int64_t ms = 0; ms <= 3660000; ms += 1000) {
        for (const BannerTimer timer : {BannerTimer::Upper, BannerTimer::Lower}) {
            if (ms > 0 && ms % BannerInterval(timer) == 0) ticked.BannerTimerTicked(timer);
        }
        Calculator clocked;
        ASSERT_EQ(clocked.BannerClockRead(ms), (Outcome{.bannersChanged = true}));
        ASSERT_EQ(clocked.Banners(), ticked.Banners()) << ms << " ms";
        ASSERT_EQ(BannersAt(ms + 999), ticked.Banners()) << ms + 999 << " ms";
    }
    EXPECT_EQ(BannersAt(-1), BannerFlags{});
}

TEST(Calculator, TheNextBannerTickIsTheNearestOfEitherTimer) {
    const struct {
        std::int64_t now, next;
    } cases[] = {{0, 4000},      {3999, 4000},   {4000, 5000},      {5000, 8000},
                 {19999, 20000}, {20000, 24000}, {3600000, 3604000}};
    for (const auto& c : cases) EXPECT_EQ(NextBannerTick(c.now), c.next) << c.now;
}

// Reduced motion: the first pictures, from any state; the clock read later brings the rotation back.
TEST(Calculator, RestedBannersShowTheirFirstPictures) {
    Calculator calculator;
    calculator.BannerClockRead(13000);  // upper second, lower second
    ASSERT_NE(calculator.Banners(), BannerFlags{});
    EXPECT_EQ(calculator.BannersRested(), (Outcome{.bannersChanged = true}));
    EXPECT_EQ(calculator.Banners(), BannerFlags{});
    calculator.BannerClockRead(13000);
    EXPECT_EQ(calculator.Banners(), BannersAt(13000));
}

}  // namespace
}  // namespace tarvenic
