// The rotation of the window's two banner pairs, as flags that a front end shows. Each pair shows
// one of its two pictures at a time, at the same place. Every 4 s the upper pair swaps; every 5 s the
// lower pair takes the state of the upper one (its first picture while the upper shows its second,
// and the other way round), so the lower pair first changes at 10 s.
#pragma once

namespace tarvenic {

struct BannerFlags {
    static constexpr int kUpperInterval = 4000;  // ms
    static constexpr int kLowerInterval = 5000;  // ms

    // Which picture of each pair is visible; at the start each pair shows its first one only.
    bool upperFirst = true;
    bool upperSecond = false;
    bool lowerFirst = true;
    bool lowerSecond = false;

    // The tick of the upper pair's timer: both of its pictures turn over.
    void SwapUpperPair() {
        upperFirst = !upperFirst;
        upperSecond = !upperSecond;
    }
    // The tick of the lower pair's timer: it reads only the upper pair.
    void FollowWithLowerPair() {
        lowerFirst = !upperFirst;
        lowerSecond = !upperSecond;
    }

    bool operator==(const BannerFlags&) const = default;
};

}  // namespace tarvenic
