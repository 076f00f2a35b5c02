// Random use of the real window: seeded runs of thousands of user actions (typing, pasting, Tab,
// clicks on fields, lists and buttons, arrow walks through the lists, wheel notches, two rows filled
// for a solve, Enter and Escape in the boxes that open), with every rule of the window checked after
// each action. A failing run prints its seed and the shortest action list, found by replaying on
// fresh windows (in child processes for a crash or a hang), that still fails.
//
//   TARVENIC_RANDOM_ACTIONS  actions per run (default 5000)
//   TARVENIC_RANDOM_SEED     the run's seed, or "clock" for one from the clock (default: a fixed
//                            seed); always printed, and a failing run prints the line that replays it
//
// random_use/actions.h: the actions; session.h: the rules; shrinking.h: replay and shrinking;
// child_runs.h: the run, in this process or in a child.
#include <gtest/gtest.h>

#include <QByteArray>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/ui/random_use/actions.h"
#include "tests/ui/random_use/child_runs.h"
#include "tests/ui/random_use/session.h"
#include "tests/ui/random_use/shrinking.h"

namespace tarvenic::testing {
namespace {

TEST(RandomUse, EveryActionKeepsTheRulesOfTheWindow) {
    const RunSettings settings = SettingsFromEnvironment();
    RecordProperty("seed", std::to_string(settings.seed));
    if (qEnvironmentVariableIsSet("TARVENIC_RANDOM_CHILD")) {
        RunHere(settings);
        return;
    }
    const ChildEnd run = RunChild(settings, std::nullopt);
    if (run.passed) {
        for (const QByteArray& line : run.output.split('\n')) {
            if (line.startsWith("random use:")) std::printf("%s\n", line.constData());
        }
        return;
    }
    std::fwrite(run.output.constData(), 1, static_cast<std::size_t>(run.output.size()), stdout);
    std::fflush(stdout);
    if (!run.diedAt) {
        // The child's report ends with the line that replays it, unless the child failed outside the
        // test (a sanitizer's report at exit).
        // Appended piece by piece: GCC 12's -Wrestrict misfires on "text" + std::string&& here.
        std::string message = "the run with seed ";
        message += std::to_string(settings.seed);
        message += " failed: its report is above";
        if (!run.output.contains(kReplayLabel)) {
            message += '\n';
            message += kReplayLabel;
            message +=
                ReplayCommand(settings.seed, static_cast<std::size_t>(settings.actions), std::nullopt, false);
        }
        ADD_FAILURE() << message;
        return;
    }
    int tries = 0;
    const FailsAt dies = [&settings](const Picks& picks) { return RunChild(settings, picks).diedAt; };
    const Picks shortest = Shrink(FirstActions(*run.diedAt + 1), dies, &tries);
    const std::vector<Action> all = MakeActions(settings.seed, settings.actions);
    ADD_FAILURE() << "seed " << settings.seed << " (TARVENIC_RANDOM_SEED=" << settings.seed
                  << " TARVENIC_RANDOM_ACTIONS=" << *run.diedAt + 1
                  << "): the program died (crash or hang) in action #" << *run.diedAt + 1
                  << "\nshortest list that dies too (" << shortest.size() << " actions, " << tries
                  << " runs):\n"
                  << Utf8(Listing(Picked(all, shortest))) << kReplayLabel
                  << ReplayCommand(settings.seed, *run.diedAt + 1, shortest, true);
}

// The shrinker against a planted fault: a rule that breaks as soon as any row leaves its default
// unit. What it returns must still fail, and fail no more once any single action is taken out.
TEST(RandomUse, AFailingRunShrinksToAListWithoutASpareAction) {
    const ExtraRule planted = [](const WindowControls& window) -> std::optional<std::string> {
        for (int row = 1; row <= kRows; ++row) {
            if (window.UnitExponentOf(row) != 0)
                return "row " + std::to_string(row) + " left its default unit";
        }
        return std::nullopt;
    };
    const std::vector<Action> actions = MakeActions(20260101, 400);
    const auto outcome = Replay(actions, U'.', planted);
    ASSERT_TRUE(outcome.has_value());
    ASSERT_EQ(outcome->failure.rule, "planted");

    int replays = 0;
    const std::vector<Action> shortest =
        Picked(actions, Shrink(FirstActions(outcome->index + 1),
                               SameRuleBreaks(actions, "planted", U'.', planted), &replays));
    SCOPED_TRACE(Utf8(Listing(shortest)));
    EXPECT_LT(shortest.size(), outcome->index + 1);
    const auto again = Replay(shortest, U'.', planted);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->failure.rule, "planted");
    for (std::size_t i = 0; i < shortest.size(); ++i) {
        std::vector<Action> without = shortest;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        const auto outcomeWithout = Replay(without, U'.', planted);
        EXPECT_FALSE(outcomeWithout && outcomeWithout->failure.rule == "planted")
            << "action " << i + 1 << " is spare";
    }
}

Action ClickOn(Kind kind, int target, Qt::Key boxKey = Qt::Key_Return) {
    Action a;
    a.kind = kind;
    a.target = target;
    a.boxKey = boxKey;
    return a;
}
Action Filling(int row, const char* text) {
    Action a;
    a.kind = Kind::Fill;
    a.target = row;
    a.text = QString::fromUtf8(text);
    return a;
}
Action Typing(const char* text) {
    Action a;
    a.kind = Kind::Type;
    a.text = QString::fromUtf8(text);
    return a;
}
Action Pressing(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, Qt::Key boxKey = Qt::Key_Return) {
    Action a;
    a.kind = Kind::Key;
    a.key = key;
    a.modifiers = modifiers;
    a.boxKey = boxKey;
    return a;
}
Action FillingTwoRows(std::array<const char*, kRows> texts, std::array<int, kRows> wheel) {
    Action a;
    a.kind = Kind::FillTwoRows;
    for (std::size_t i = 0; i < texts.size(); ++i) a.rowTexts[i] = QString::fromUtf8(texts[i]);
    a.rowWheel = wheel;
    a.calculate = true;
    return a;
}

// A short session through the same driver, with known outcomes: a start, a solve, a unit change,
// a notice answered with Escape, a reset, a solve that fails, two rows filled (one of them moved to
// a smaller unit) and solved, and the window closed. It is also
// the session that scripts/memcheck.sh runs under Valgrind, so it keeps to values that need no
// more than double precision (Valgrind computes extended values in doubles).
TEST(RandomUse, AScriptedSessionReachesEachOutcome) {
    Session session(U'.');
    const struct {
        Action action;
        QStringList texts;  // Edit1..4 afterwards; empty: not checked
    } steps[] = {
        {Typing("10"), {"10", "0", "0", "0"}},  // Edit1 starts focused, its "0" selected
        {Pressing(Qt::Key_Tab), {}},
        {Pressing(Qt::Key_Tab), {}},
        {Typing("5"), {}},
        {ClickOn(Kind::ClickButton, 0), {"10", "5", "0.5", "2.5"}},                   // solve
        {Pressing(Qt::Key_Backtab, Qt::ShiftModifier), {}},                           // to ComboBox4
        {Pressing(Qt::Key_Down), {"10", "5", "0.5", "2500"}},                         // W to mW
        {ClickOn(Kind::ClickButton, 0, Qt::Key_Escape), {"10", "5", "0.5", "2500"}},  // notice
        {ClickOn(Kind::ClickButton, 1), {"0", "0", "0", "0"}},                        // reset
        {Filling(1, "-10"), {}},
        {Filling(4, "5"), {}},
        {ClickOn(Kind::ClickButton, 0), {"-10", "0", "0", "5"}},  // the root of -50: an error
        {FillingTwoRows({"0", "12", "0", "3"}, {0, 0, 0, -1}), {"48", "12", "0.25", "3000"}},  // 3 W in mW
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(Utf8(ActionText(step.action)));
        const auto failure = session.Run(step.action);
        ASSERT_FALSE(failure.has_value()) << failure->rule << ": " << failure->detail;
        if (!step.texts.isEmpty()) {
            QStringList texts;
            for (int row = 1; row <= kRows; ++row) {
                texts << session.Edit(row)->text();
            }
            EXPECT_EQ(texts, step.texts);
        }
    }
    const Counts& counts = session.Totals();
    EXPECT_EQ(counts.solved, 2);
    EXPECT_EQ(counts.ohmsLawChecks, 2);
    EXPECT_EQ(counts.solveBoxes, 2);
    EXPECT_EQ(counts.unitChanges, 2);
    EXPECT_EQ(counts.resets, 1);
    EXPECT_EQ(counts.boxes, 2);
    session.Form().close();
    EXPECT_FALSE(session.Form().isVisible());
}

}  // namespace
}  // namespace tarvenic::testing
