// Replay and shrinking: a list of actions replayed on a fresh window, and the search for the
// shortest list that still fails the way a run failed.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/random_use/actions.h"
#include "tests/ui/random_use/session.h"

namespace tarvenic::testing {

struct Outcome {
    std::size_t index;  // of the failing action
    Failure failure;
};

// Runs the actions on a fresh window until one breaks a rule.
std::optional<Outcome> Replay(const std::vector<Action>& actions, char32_t separator, const ExtraRule& extra);

// A list of actions named by their places in the run, so that a child process can be told which
// ones to replay.
using Picks = std::vector<std::size_t>;

template <typename T>
std::vector<T> Picked(const std::vector<T>& all, const Picks& picks) {
    std::vector<T> some;
    some.reserve(picks.size());
    for (const std::size_t i : picks) some.push_back(all[i]);
    return some;
}

// Where a list of actions fails (the place of the failing action in the list), if it does.
using FailsAt = std::function<std::optional<std::size_t>(const Picks&)>;

// The shortest list found that still fails: first the shortest failing tail, then removal of ever
// smaller chunks down to single actions (delta debugging), so that taking any one action out of
// the result makes it pass. Each candidate is cut after its failing action. Counts its tries.
Picks Shrink(Picks picks, const FailsAt& failsAt, int* tries);

// Replays on fresh windows in this process, failing when the same rule breaks.
FailsAt SameRuleBreaks(const std::vector<Action>& actions, const std::string& rule, char32_t separator,
                       const ExtraRule& extra = {});

// 0, 1, ..., count - 1.
Picks FirstActions(std::size_t count);

// "0-4,9,12-13": the picks as ranges, for the environment of a child process; PicksOf reads them
// back, leaving out places from `limit` on.
QString RangesOf(const Picks& picks);
Picks PicksOf(const QString& ranges, std::size_t limit);

}  // namespace tarvenic::testing
