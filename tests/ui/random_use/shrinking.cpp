/*
 * Replays lists of actions on fresh windows and cuts a failing list down to a short one that still
 * fails. Shrink works on indexes into the full run and asks a FailsAt function about each
 * candidate; SameRuleBreaks builds that function from Picked and Replay. RangesOf and PicksOf turn
 * the indexes into text and back.
 */
#include "tests/ui/random_use/shrinking.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

namespace tarvenic::testing {

std::optional<Outcome> Replay(const std::vector<Action>& actions, char32_t separator,
                              const ExtraRule& extra) {
    Session session(separator, extra);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (auto failure = session.Run(actions[i])) return Outcome{i, *failure};
    }
    return std::nullopt;
}

Picks Shrink(Picks picks, const FailsAt& failsAt, int* tries) {
    constexpr int kBudget = 4000;
    auto fails = [&](Picks candidate) {
        ++*tries;
        const auto at = failsAt(candidate);
        if (!at) return false;
        // Nothing after the failing action matters: a failure at index 2 keeps three picks.
        candidate.resize(*at + 1);
        picks = std::move(candidate);
        return true;
    };

    // The failure often needs only the latest actions, so the last 1, 2, 4 and so on are tried
    // first.
    for (std::size_t tail = 1; tail < picks.size(); tail *= 2) {
        if (fails(Picks(picks.end() - static_cast<std::ptrdiff_t>(tail), picks.end()))) break;
    }
    std::size_t chunks = 2;
    while (picks.size() >= 2 && *tries < kBudget) {
        const std::size_t size = std::max<std::size_t>(1, picks.size() / chunks);
        bool removed = false;
        // A removal changes picks, so the pass ends there and a new one begins with fresh chunk
        // sizes. With 8 picks and 2 chunks, it tries without the first four, then without the last
        // four.
        for (std::size_t start = 0; start < picks.size() && !removed && *tries < kBudget; start += size) {
            Picks candidate(picks.begin(), picks.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(
                candidate.end(),
                picks.begin() + static_cast<std::ptrdiff_t>(std::min(start + size, picks.size())),
                picks.end());
            removed = fails(std::move(candidate));
        }
        if (removed) {
            chunks = std::max<std::size_t>(chunks - 1, 2);
        } else if (size == 1) {
            break;  // no single action can go
        } else {
            chunks = std::min(chunks * 2, picks.size());
        }
    }
    return picks;
}

FailsAt SameRuleBreaks(const std::vector<Action>& actions, const std::string& rule, char32_t separator,
                       const ExtraRule& extra) {
    // actions is held by reference and must outlive the returned function. Another rule breaking
    // counts as no failure, so shrinking stays on the same fault.
    return [&actions, rule, separator, extra](const Picks& picks) -> std::optional<std::size_t> {
        const auto outcome = Replay(Picked(actions, picks), separator, extra);
        if (outcome && outcome->failure.rule == rule) return outcome->index;
        return std::nullopt;
    };
}

Picks FirstActions(std::size_t count) {
    Picks picks(count);
    std::iota(picks.begin(), picks.end(), std::size_t{0});
    return picks;
}

QString RangesOf(const Picks& picks) {
    QStringList ranges;
    for (std::size_t i = 0; i < picks.size();) {
        // Picks 0, 1, 2, 3, 4, 9 become "0-4,9".
        std::size_t j = i;
        while (j + 1 < picks.size() && picks[j + 1] == picks[j] + 1) ++j;
        ranges << (i == j ? QString::number(picks[i]) : QStringLiteral("%1-%2").arg(picks[i]).arg(picks[j]));
        i = j + 1;
    }
    return ranges.join(u',');
}

Picks PicksOf(const QString& ranges, std::size_t limit) {
    Picks picks;
    for (const QString& range : ranges.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ends = range.split(u'-');
        const auto first = static_cast<std::size_t>(ends[0].toULongLong());
        const std::size_t last = ends.size() > 1 ? static_cast<std::size_t>(ends[1].toULongLong()) : first;
        // limit is exclusive: "0-4,9" with limit 6 gives 0 to 4.
        for (std::size_t i = first; i <= last && i < limit; ++i) picks.push_back(i);
    }
    return picks;
}

}  // namespace tarvenic::testing
