// The run of a seed, in this process or in a child process: its settings from the environment,
// the report of a broken rule with the shortest list of actions that breaks it, and the last words
// of a crash or a hang, from which the parent shrinks the run in further children.
//
//   TARVENIC_RANDOM_ACTIONS  actions per run (default 5000)
//   TARVENIC_RANDOM_SEED     the run's seed (default: from the clock); always printed
//   TARVENIC_RANDOM_CHILD=1  the run in this process (as the children do), e.g. under a debugger
//   TARVENIC_RANDOM_PICK     only these of the seed's actions, e.g. "0-4,9"
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

#include "tests/ui/random_use/shrinking.h"

namespace tarvenic::testing {

// The test that a child process runs.
inline constexpr char kRunTest[] = "RandomUse.EveryActionKeepsTheRulesOfTheWindow";

struct RunSettings {
    std::uint64_t seed;
    int actions;
    char32_t separator;
};

RunSettings SettingsFromEnvironment();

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
