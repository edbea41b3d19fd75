#pragma once

#include "platform/math/Vector2.h"
#include "platform/services/ads/AdCreative.h"

#include <functional>
#include <string>

namespace kv {

// Where a banner sits on the screen (the nine places both networks know).
enum class BannerAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct FullScreenAdView {
    AdCreative creative;
    std::string format;             // "interstitial", "rewarded", "app_open"
    float rewardSeconds = 0.0f;     // rewarded: the countdown before the reward and the close
    float closeDelaySeconds = 1.0f; // others: until the close control shows (unit: s)
};

// Called on the main thread as the player goes through the ad.
struct FullScreenAdHandlers {
    std::function<void()> shown;        // the ad is on screen (an impression)
    std::function<void()> clicked;      // the player pressed the creative
    std::function<void()> rewardEarned; // rewarded: the countdown ran out
    std::function<void()> closed;       // the player closed it; nothing more follows
};

struct BannerView {
    AdCreative creative;
    BannerAnchor anchor = BannerAnchor::BottomCenter;
    Vector2 size{320.0f, 50.0f}; // in screen pixels; a width of 0 spans the screen
    bool hasBackground = false;  // a strip of `background` behind the banner across the screen
    Color background = Color::black();
    std::function<void()> clicked; // the player pressed the banner (main thread)
};

struct ConsentFormView {
    std::string title;
    std::string text;
};

// How the ad networks put their ads in front of the player: the desktop build's overlay
// (AdOverlay), or a double in tests. Main thread only.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    virtual bool isShowingFullScreen() const = 0;
    // False (and no handler called) when a full-screen ad or form is already showing.
    virtual bool presentFullScreen(const FullScreenAdView& view, FullScreenAdHandlers handlers) = 0;
    // Shows the banner under `key`, or moves and redraws it when it is already there.
    virtual void showBanner(const std::string& key, const BannerView& view) = 0;
    virtual void hideBanner(const std::string& key) = 0;
    // The player answers yes or no; false when something full-screen is already showing.
    virtual bool presentConsentForm(const ConsentFormView& view,
                                    std::function<void(bool consented)> answered) = 0;
};

} // namespace kv
