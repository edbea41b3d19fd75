/*
 * Defines the status, size and position values that the ad code shares, and gives these enums and
 * the two networks' position enums their name tables. For the enums declared here, a name's index
 * equals its enumerator's value, so adding or reordering an enumerator needs the same change in
 * its table.
 */
#pragma once

#include "platform/core/FieldTypeOf.h"
#include "platform/services/ads/AdmobTypes.h"
#include "platform/services/ads/MaxTypes.h"

#include <functional>

namespace kv {

// The ad subsystem's shared enumerations and the reward callback.

enum class AdLoadingStatus { NotLoaded = 0, Loading = 1, Loaded = 2, NoInventory = 3 };
enum class AdType { NoAds = 0, Ads = 1 };
enum class BannerSize { Small = 0, Smart = 1, LeaderBoard = 2, Adaptive = 3 };
// AdmobBanners::mapPosition uses these values as indices into a six-entry table, so they must stay
// contiguous from 0.
enum class BannerPos {
    Top = 0,
    TopLeft = 1,
    TopRight = 2,
    Bottom = 3,
    BottomLeft = 4,
    BottomRight = 5
};

// Supplied by whoever asks for a rewarded ad; pays the reward. Called at most once per video.
using RewardUserDelegate = std::function<void()>;

template <> struct EnumNames<AdLoadingStatus> {
    static constexpr const char* names[] = {"NotLoaded", "Loading", "Loaded", "NoInventory"};
};
template <> struct EnumNames<AdType> { static constexpr const char* names[] = {"NoAds", "Ads"}; };
template <> struct EnumNames<BannerSize> {
    static constexpr const char* names[] = {"Small", "Smart", "LeaderBoard", "Adaptive"};
};
template <> struct EnumNames<BannerPos> {
    static constexpr const char* names[] = {"Top",    "TopLeft",    "TopRight",
                                            "Bottom", "BottomLeft", "BottomRight"};
};
template <> struct EnumNames<MaxBannerPosition> {
    static constexpr const char* names[] = {"TopLeft",    "TopCenter",    "TopRight",
                                            "Centered",   "CenterLeft",   "CenterRight",
                                            "BottomLeft", "BottomCenter", "BottomRight"};
};
// The order differs from BannerPos: "Bottom" is at index 1 here but at 3 there, so an index from
// one table must not be used in the other.
template <> struct EnumNames<AdmobAdPosition> {
    static constexpr const char* names[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                            "BottomLeft", "BottomRight", "Center"};
};

} // namespace kv
