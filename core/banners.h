// The window's two banner pairs: which picture is which, and the rotation that a front end shows.
// Each pair shows one of its two pictures at a time, at the same place. Every 4 s the upper pair
// swaps; every 5 s the lower pair takes the state of the upper one (its first picture while the upper
// shows its second, and the other way round), so the lower pair first changes at 10 s.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/window_texts.h"

namespace tarvenic {

// The four pictures, in this order everywhere: the upper pair, then the lower pair.
enum class Banner : std::uint8_t { UpperFirst, UpperSecond, LowerFirst, LowerSecond };
inline constexpr std::size_t kBannerCount = 4;

// A banner's picture (the SVG's name in assets/, without ".svg") and the words it prints, which
// screen readers read for it.
struct BannerPicture {
    std::string_view picture;
    std::string_view description;
};
inline constexpr std::array<BannerPicture, kBannerCount> kBannerPictures{{
    {"banner-upper-a", texts::kUpperFirstBanner},
    {"banner-upper-b", texts::kUpperSecondBanner},
    {"banner-lower-a", texts::kLowerFirstBanner},
    {"banner-lower-b", texts::kLowerSecondBanner},
}};
constexpr const BannerPicture& PictureOf(Banner banner) {
    return kBannerPictures[static_cast<std::size_t>(banner)];
}

// The two timers of the rotation and their periods.
enum class BannerTimer : std::uint8_t { Upper, Lower };
constexpr int BannerInterval(BannerTimer timer) { return timer == BannerTimer::Upper ? 4000 : 5000; }  // ms

struct BannerFlags {
    static constexpr int kUpperInterval = BannerInterval(BannerTimer::Upper);  // ms
    static constexpr int kLowerInterval = BannerInterval(BannerTimer::Lower);  // ms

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

    bool Shows(Banner banner) const {
        switch (banner) {
            case Banner::UpperFirst:
                return upperFirst;
            case Banner::UpperSecond:
                return upperSecond;
            case Banner::LowerFirst:
                return lowerFirst;
            case Banner::LowerSecond:
                return lowerSecond;
        }
        return false;
    }

    bool operator==(const BannerFlags&) const = default;
};

// The rotation on the window's clock, for a front end whose timers cannot tick all along (a page
// that its browser hides): the flags that the two timers, ticking at every multiple of their
// intervals after the first show, the upper one first when both fall at once (as the window's timers,
// started in that order, do), have set by `elapsedMs` after it. Before the first tick, or for a
// negative time, the first pictures.
//   0 -> upper first, lower first      6000 -> upper second, lower first
//   13000 -> upper second, lower second      20000 -> upper second, lower first (the upper tick first)
constexpr BannerFlags BannersAt(std::int64_t elapsedMs) {
    BannerFlags flags;
    const auto upperSwappedBy = [](std::int64_t ms) { return ms / BannerFlags::kUpperInterval % 2 == 1; };
    if (elapsedMs < BannerFlags::kUpperInterval) return flags;
    flags.upperSecond = upperSwappedBy(elapsedMs);
    flags.upperFirst = !flags.upperSecond;
    const std::int64_t lastLowerTick = elapsedMs / BannerFlags::kLowerInterval * BannerFlags::kLowerInterval;
    if (lastLowerTick > 0) {
        flags.lowerFirst = upperSwappedBy(lastLowerTick);
        flags.lowerSecond = !flags.lowerFirst;
    }
    return flags;
}

// The moment, on the same clock, of the first tick of either timer after `elapsedMs` (0 or more).
//   0 -> 4000    3999 -> 4000    4000 -> 5000    5000 -> 8000    19999 -> 20000    20000 -> 24000
constexpr std::int64_t NextBannerTick(std::int64_t elapsedMs) {
    const auto next = [elapsedMs](std::int64_t interval) { return (elapsedMs / interval + 1) * interval; };
    return std::min(next(BannerFlags::kUpperInterval), next(BannerFlags::kLowerInterval));
}

}  // namespace tarvenic
