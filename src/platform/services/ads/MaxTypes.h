#pragma once

#include <functional>
#include <string>

namespace kv {

// The value types of the mediation network's interface (MaxNetwork).

enum class MaxAdFormat { Interstitial, Rewarded, AppOpen, Banner, MRec };

enum class MaxBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

enum class MaxErrorCode {
    Unspecified,
    NoFill,
    AdLoadFailed,
    AdDisplayFailed,
    NetworkError,
    NetworkTimeout,
    NoNetwork,
    FullscreenAdAlreadyShowing,
    FullscreenAdNotReady,
};
// The code's name as log lines show it ("NoFill").
const char* maxErrorCodeName(MaxErrorCode code);
// "interstitial", "rewarded", "app_open", "banner", "mrec": the ad server's format names.
const char* maxFormatName(MaxAdFormat format);

struct MaxErrorInfo {
    MaxErrorCode code = MaxErrorCode::Unspecified;
    std::string message;
};

struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat; // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
    std::string networkName;
    std::string creativeIdentifier;
    double revenue = 0.0; // per impression (unit: USD)
};

struct MaxReward {
    std::string label;
    int amount = 0;
};

struct MaxSdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string message; // why not, when it failed
};

// Handlers for the ads of one format; each gets the ad unit id first. Unset ones are skipped.
struct MaxAdEvents {
    std::function<void(const std::string&, const MaxAdInfo&)> onAdLoaded;
    std::function<void(const std::string&, const MaxErrorInfo&)> onAdLoadFailed;
    std::function<void(const std::string&, const MaxAdInfo&)> onAdDisplayed;
    std::function<void(const std::string&, const MaxErrorInfo&, const MaxAdInfo&)>
        onAdDisplayFailed;
    std::function<void(const std::string&, const MaxAdInfo&)> onAdHidden;
    std::function<void(const std::string&, const MaxAdInfo&)> onAdClicked;
    std::function<void(const std::string&, const MaxAdInfo&)> onAdRevenuePaid;
    std::function<void(const std::string&, const MaxReward&, const MaxAdInfo&)> onAdReceivedReward;
};

} // namespace kv
