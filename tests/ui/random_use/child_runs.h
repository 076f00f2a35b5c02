// The run of a seed, in this process or in a child process: its settings from the environment,
// the report of a broken rule with the shortest list of actions that breaks it, and the last words
// of a crash or a hang, from which the parent shrinks the run in further children.
//
//   TARVENIC_RANDOM_ACTIONS  actions per run (default 5000)
//   TARVENIC_RANDOM_SEED     the run's seed, or "clock" for one from the clock (default:
//                            kDefaultSeed); always printed
//   TARVENIC_RANDOM_CHILD=1  the run in this process (as the children do), e.g. under a debugger
//   TARVENIC_RANDOM_PICK     only these of the seed's actions, e.g. "0-4,9"
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/ui/random_use/shrinking.h"

namespace tarvenic::testing {

// The test that a child process runs.
inline constexpr char kRunTest[] = "RandomUse.EveryActionKeepsTheRulesOfTheWindow";

// The seed of the run when TARVENIC_RANDOM_SEED names none, so that every test run takes the same
// actions. (tests/CMakeLists.txt adds a run with a seed that types numbers with a decimal comma.)
inline constexpr std::uint64_t kDefaultSeed = 20261216;

struct RunSettings {
    std::uint64_t seed;
    int actions;
    char32_t separator;
};

// The run that TARVENIC_RANDOM_SEED and TARVENIC_RANDOM_ACTIONS ask for.
RunSettings SettingsFromEnvironment();

// Starts the line of a failure report that replays the failure.
inline constexpr char kReplayLabel[] = "replay: ";

// The shell line that replays the first `actions` actions of the run of `seed`, or only `picks` of
// them: through a child process as the test runs them or, with `here`, in the test's own process
// (for a crash, or under a debugger). It names the program by its full path and the platform the
// run used, so that it can be pasted as it is, e.g. (one line)
//   QT_QPA_PLATFORM=offscreen TARVENIC_RANDOM_SEED=7 TARVENIC_RANDOM_ACTIONS=12 TARVENIC_RANDOM_PICK=3,11
//   /src/build/tests/random_use_tests --gtest_filter=RandomUse.EveryActionKeepsTheRulesOfTheWindow
std::string ReplayCommand(std::uint64_t seed, std::size_t actions, const std::optional<Picks>& picks,
                          bool here);

// The run in this process: the actions picked (all of them by default), every rule checked after
// each; prints the counts of the run, and shrinks and reports a broken rule as a test failure.
void RunHere(const RunSettings& settings);

struct ChildEnd {
    bool passed = false;
    std::optional<std::size_t> diedAt;  // the place in the list of the action it died in
    QByteArray output;
};

// Runs kRunTest in a child process on the picked actions of the run (all of them by default).
ChildEnd RunChild(const RunSettings& settings, const std::optional<Picks>& picks);

}  // namespace tarvenic::testing
