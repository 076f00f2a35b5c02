/*
 * Compares whole strings to pin down the wording of reports and the alternation of the banner
 * images. Error texts come from a table, while the result text needs a panel that Solve has filled
 * first. The banner flags are stepped through simulated seconds, with no real timer.
 */
#include "core/reports.h"

#include <gtest/gtest.h>

#include <string>

#include "core/banners.h"

namespace tarvenic {
namespace {

TEST(ErrorReportText, AddsAFullStopOnlyAfterACharacterAboveCode46) {
    const struct {
        // A std::string, not a char pointer, so that the case with a NUL keeps its fourth
        // character; cut there, the text would end in "l" and gain a stop.
        std::string message;
        std::string shown;
    } cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"'2.5' is not a valid floating point value", "'2.5' is not a valid floating point value."},
        {"already.", "already."},
        {"ends in )", "ends in )"},
        {"ends in a blank ", "ends in a blank "},
        {"ends in -", "ends in -"},   // 45
        {"ends in /", "ends in /."},  // 47
        {"ends in \u00b5", "ends in \u00b5."},
        {std::string("nul\0", 4), std::string("nul\0", 4)},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ErrorReportText(c.message), c.shown);
    }
}

TEST(ResultAnnouncement, NamesTheComputedRowsInTheirUnitsThenTheFormulas) {
    QuantityPanel panel;
    panel.rows[Quantity::R].text = "10";
    panel.rows[Quantity::E].text = "5";
    panel.rows[Quantity::W].unit = 2;  // mW
    panel.rows[Quantity::W].unitExponent = -3;
    const SolveResult result = Solve(panel);
    EXPECT_EQ(ResultAnnouncement(panel, result),
              "(I) Corriente: 0.5 A (Ampere). (W) Potencia: 2500 mW (mili Watt) (10^-3 W). "
              "F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R");
}

// The first 40 seconds, one tick at a time; at 20 s the upper pair's tick comes first.
TEST(BannerFlags, FollowTheScheduleOfTheTwoTimers) {
    BannerFlags flags;
    std::string seen;
    for (int ms = 1000; ms <= 40000; ms += 1000) {
        // The lower pair copies the opposite of the upper one, so order matters when both are due.
        // At 20 s the upper pair has just turned to 4 and the lower takes 1; the other way round
        // it would see 3 and take 6.
        if (ms % BannerFlags::kUpperInterval == 0) flags.SwapUpperPair();
        if (ms % BannerFlags::kLowerInterval == 0) flags.FollowWithLowerPair();
        // The string below records only the first flag of each pair, so this is what checks the
        // second.
        ASSERT_NE(flags.upperFirst, flags.upperSecond) << ms;
        ASSERT_NE(flags.lowerFirst, flags.lowerSecond) << ms;
        seen += flags.upperFirst ? '3' : '4';
        seen += flags.lowerFirst ? '1' : '6';
        seen += ' ';
    }
    // upper: Image3 during [8k, 8k + 4); lower: Image1 until 10 s, then the upper pair's opposite.
    EXPECT_EQ(seen,
              "31 31 31 41 41 41 41 31 31 36 36 46 46 46 41 31 31 31 31 41 "
              "41 41 41 31 36 36 36 46 46 41 41 31 31 31 36 46 46 46 46 36 ");
}

}  // namespace
}  // namespace tarvenic
