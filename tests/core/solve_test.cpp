/*
 * Runs Solve on four-row panels in the order R, E, I, W and checks its two kinds of outcome. With
 * exactly two nonzero values it fills in the other two rows and returns the formulas used;
 * otherwise, or when the arithmetic fails, it returns a notice or throws and the panel must stay
 * as it was. Each outcome has a table of cases feeding one parameterized test. One plain test runs
 * Solve twice on the same panel.
 */
#include "core/solve.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/errors.h"

namespace tarvenic {
namespace {

// One row as typed: the number and the power of ten of its unit, so {"2.2", 3} stands for 2200.
// The exponent defaults to 0, which lets most rows be written as text alone.
struct RowInput {
    const char* text;
    int exp = 0;
};

// Sets only texts and exponents. The chosen list item keeps its default even where the exponent is
// not 0, which does no harm here because the expected numbers depend on the exponent alone.
QuantityPanel MakePanel(std::array<RowInput, 4> rows) {
    QuantityPanel panel;
    for (int i = 0; i < 4; ++i) {
        panel.rows.values[i].text = rows[i].text;
        panel.rows.values[i].unitExponent = static_cast<std::int8_t>(rows[i].exp);
    }
    return panel;
}

std::string Head(const std::string& notes) { return std::string(kFormulaHead) + notes; }

struct SolvedCase {
    // Also becomes part of the GoogleTest name, so it must be unique in its table and hold only
    // letters, digits or underscores.
    const char* name;
    std::array<RowInput, 4> in;
    // Covers the given rows too, since Solve rewrites them: "007" comes back as "7".
    std::array<const char*, 4> out;
    const char* notes;
};
// A failing case is printed by its name, not as the bytes of the struct.
void PrintTo(const SolvedCase& c, std::ostream* out) { *out << c.name; }

class Solved : public ::testing::TestWithParam<SolvedCase> {};

TEST_P(Solved, WritesFourTextsAndTheFormulaLine) {
    const SolvedCase& c = GetParam();
    QuantityPanel panel = MakePanel(c.in);
    // Copied before Solve runs and changed in its texts only, so the final comparison catches a
    // change to any other compared field of the panel.
    QuantityPanel expected = panel;
    for (int i = 0; i < 4; ++i) expected.rows.values[i].text = c.out[i];

    const SolveResult result = Solve(panel);
    EXPECT_EQ(result.notice, std::nullopt);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel.rows.values[i].text, c.out[i]) << "row " << i + 1;
    EXPECT_EQ(result.formulaLine, Head(c.notes));
    // The computed quantities are the ones the notes give a formula for: "I = E / R   W = ...".
    for (int i = 0; i < 4; ++i) {
        const std::string note = std::string(1, "REIW"[i]) + " = ";
        const std::string notes = std::string("   ") + c.notes;
        EXPECT_EQ(result.computed.values[i], notes.find("   " + note) != std::string::npos)
            << "row " << i + 1;
    }
    EXPECT_TRUE(panel == expected) << "exponents changed";
}

// The first six cases cover each possible pair of given values. Exponents apply on the way in and
// out: 2.2 with 3 and 5 with -3 give E = 2200 x 0.005 = 11 and W = 0.005^2 x 2200 = 0.055, while
// 12 / 4000 = 0.003 is written as 3 in a row with exponent -3. Zeros in any spelling count as not
// given, so "-0" and "0.000" leave I = 2 and W = 8 as the pair: E = 8 / 2 = 4, R = 8 / 2^2 = 2.
INSTANTIATE_TEST_SUITE_P(
    GivenPairs, Solved,
    ::testing::Values(SolvedCase{"GivenREAndGivenTextsRewritten",
                                 {{{"10"}, {"5"}, {"0"}, {"0"}}},
                                 {"10", "5", "0.5", "2.5"},
                                 "I = E / R   W = (E^2) / R   "},
                      SolvedCase{"GivenRIInUnits",
                                 {{{"2.2", 3}, {"0"}, {"5", -3}, {"0"}}},
                                 {"2.2", "11", "5", "0.055"},
                                 "E = I x R   W = (I^2) x R   "},
                      SolvedCase{"GivenRW",
                                 {{{"8"}, {"0"}, {"0"}, {"2"}}},
                                 {"8", "4", "0.5", "2"},
                                 "E = Ra\u00edz Cuadrada (W x R)   I = Ra\u00edz Cuadrada (W / R)   "},
                      SolvedCase{"GivenEI",
                                 {{{"0"}, {"12"}, {"3"}, {"0"}}},
                                 {"4", "12", "3", "36"},
                                 "R = E / I   W = E x I   "},
                      SolvedCase{"GivenEW",
                                 {{{"0"}, {"12"}, {"0"}, {"36"}}},
                                 {"4", "12", "3", "36"},
                                 "I = W / E   R = (E^2) / W   "},
                      SolvedCase{"GivenIW",
                                 {{{"0"}, {"0"}, {"3"}, {"36"}}},
                                 {"4", "12", "3", "36"},
                                 "E = W / I   R = (W / I^2)   "},
                      // A computed result is written in its row's unit: 3 mA, R back as 4 kOhm.
                      SolvedCase{"ResultInSelectedUnit",
                                 {{{"4", 3}, {"12"}, {"0", -3}, {"0"}}},
                                 {"4", "12", "3", "0.036"},
                                 "I = E / R   W = (E^2) / R   "},
                      SolvedCase{"NegativeVoltage",
                                 {{{"10"}, {"-5"}, {"0"}, {"0"}}},
                                 {"10", "-5", "-0.5", "2.5"},
                                 "I = E / R   W = (E^2) / R   "},
                      SolvedCase{"LeadingZerosRewritten",
                                 {{{"007"}, {"0"}, {"2"}, {"0"}}},
                                 {"7", "14", "2", "28"},
                                 "E = I x R   W = (I^2) x R   "},
                      SolvedCase{"NegativeZeroAndZeroFractionAreNotGiven",
                                 {{{"-0"}, {"0.000"}, {"2"}, {"8"}}},
                                 {"2", "4", "2", "8"},
                                 "E = W / I   R = (W / I^2)   "},
                      // Given is decided on the value, not the text: a denormal R is given, and E and W
                      // underflow to denormals that are shown as 0.
                      SolvedCase{"DenormalIsGiven",
                                 {{{"1e-4940"}, {"0"}, {"1"}, {"0"}}},
                                 {"0", "0", "1", "0"},
                                 "E = I x R   W = (I^2) x R   "}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Solve, SecondRunReplacesTheFormulaLine) {
    QuantityPanel panel = MakePanel({{{"10"}, {"5"}, {"0"}, {"0"}}});
    ASSERT_EQ(Solve(panel).notice, std::nullopt);
    panel.rows[Quantity::R].text = "0";
    panel.rows[Quantity::W].text = "0";
    const SolveResult second = Solve(panel);  // E 5, I 0.5
    ASSERT_EQ(second.notice, std::nullopt);
    EXPECT_EQ(second.formulaLine, Head("R = E / I   W = E x I   "));
}

// A case expects either a notice or an error: with `notice` set, `kind` and `message` are not
// looked at.
struct UnchangedCase {
    const char* name;
    std::array<RowInput, 4> in;
    const char* notice;  // nullptr: an error of `kind`
    const char* kind = nullptr;
    const char* message = nullptr;
};
void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.name; }

class LeavesPanelUnchanged : public ::testing::TestWithParam<UnchangedCase> {};

TEST_P(LeavesPanelUnchanged, OnNoticeOrError) {
    const UnchangedCase& c = GetParam();
    QuantityPanel panel = MakePanel(c.in);
    const QuantityPanel before = panel;
    if (c.notice) {
        // The whole result is compared, so a notice must come without a formula line or computed
        // rows.
        EXPECT_EQ(Solve(panel), (SolveResult{c.notice, {}}));
    } else {
        try {
            Solve(panel);
            // Reached only if Solve returns normally. The failure is recorded without throwing, so
            // the panel is still compared below.
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.KindName(), c.kind);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Holds only if Solve writes nothing until both results are computed and scaled. Even the
    // given texts must stay as typed: "007" is not rewritten when a notice is returned.
    EXPECT_TRUE(panel == before);
}

// Texts are read in row order before the values are counted: with "1,5" and "abc" the first is
// reported, and a bad fourth text wins over three good numbers. A lone "." reads as 0 and so
// counts as not given. Overflow is met at each stage: 1E4000 x 1E4000 in the product, 1E4932 x
// 10^6 on the way to the base unit, and 1E4931 / 0.1 = 1E4932, which still fits until it is
// multiplied by 1000 for a row with exponent -3.
INSTANTIATE_TEST_SUITE_P(
    NoticesAndErrors, LeavesPanelUnchanged,
    ::testing::Values(UnchangedCase{"ThreeValues",
                                    {{{"007"}, {"5"}, {"1"}, {"0"}}},
                                    "Debe completar solamente dos valores para calcular los restantes"},
                      UnchangedCase{"FourValues",
                                    {{{"1"}, {"2"}, {"3"}, {"4"}}},
                                    "Debe completar solamente dos valores para calcular los restantes"},
                      UnchangedCase{"OneValue",
                                    {{{"007"}, {"0"}, {"0"}, {"0"}}},
                                    "Debe completar dos valores para calcular los restantes"},
                      UnchangedCase{"NoValue",
                                    {{{"0"}, {"."}, {"-0"}, {"0e5"}}},
                                    "Debe completar dos valores para calcular los restantes"},
                      UnchangedCase{"FirstBadTextInRowOrder",
                                    {{{"1"}, {"1,5"}, {"abc"}, {"0"}}},
                                    nullptr,
                                    "EConvertError",
                                    "'\u20681,5\u2069' is not a valid floating point value"},
                      UnchangedCase{"BadTextBeforeCount",
                                    {{{"1"}, {"2"}, {"3"}, {" x "}}},
                                    nullptr,
                                    "EConvertError",
                                    "'\u2068 x \u2069' is not a valid floating point value"},
                      UnchangedCase{"RootOfNegative",
                                    {{{"-10"}, {"0"}, {"0"}, {"5"}}},
                                    nullptr,
                                    "EInvalidOp",
                                    "Invalid floating point operation"},
                      UnchangedCase{"ProductOverflows",
                                    {{{"1E4000"}, {"0"}, {"1E4000"}, {"0"}}},
                                    nullptr,
                                    "EOverflow",
                                    "Floating point overflow"},
                      UnchangedCase{"ScalingToBaseUnitOverflows",
                                    {{{"1E4932", 6}, {"1"}, {"0"}, {"0"}}},
                                    nullptr,
                                    "EOverflow",
                                    "Floating point overflow"},
                      UnchangedCase{"ScalingBackToUnitOverflows",
                                    {{{"0", -3}, {"1E4931"}, {"0.1"}, {"0"}}},
                                    nullptr,
                                    "EOverflow",
                                    "Floating point overflow"},
                      // I² underflows to zero silently; W / I² then divides by zero.
                      UnchangedCase{"SquareUnderflowsThenDivides",
                                    {{{"0"}, {"0"}, {"1E-3000"}, {"1"}}},
                                    nullptr,
                                    "EZeroDivide",
                                    "Floating point division by zero"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tarvenic
