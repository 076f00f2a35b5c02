// The window's two banner pairs: which picture is which, and the rotation that a front end shows.
// Each pair shows one of its two pictures at a time, at the same place. Every 4 s the upper pair
// swaps; every 5 s the lower pair takes the state of the upper one (its first picture while the upper
// shows its second, and the other way round), so the lower pair first changes at 10 s.
#pragma once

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

}  // namespace tarvenic
