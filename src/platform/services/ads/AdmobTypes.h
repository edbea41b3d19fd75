#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kv {

// The value types of the mobile-ads network's interface (AdmobNetwork).

enum class AdmobFormat { Interstitial, Rewarded, AppOpen };

// The network's own numbering.
enum class AdmobAdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdmobAdSize {
    int width = 320; // pixels; 0 spans the screen
    int height = 50;
    static AdmobAdSize banner() { return {320, 50}; }
    static AdmobAdSize smartBanner() { return {0, 50}; }
    static AdmobAdSize leaderboard() { return {728, 90}; }
    static AdmobAdSize mediumRectangle() { return {300, 250}; }
    // The anchored adaptive banner for a screen width (pixels; 0 for the full width).
    static AdmobAdSize anchoredAdaptive(int width) { return {width, 50}; }
};

// The network's error codes: 0 internal error, 1 invalid request, 2 network error, 3 no fill.
struct AdmobAdError {
    int code = 0;
    std::string message;
    std::string domain = "house-ads";
};

// A paid event: the currency and the value in millionths of it, a whole number.
struct AdmobAdValue {
    std::string currencyCode = "USD";
    std::int64_t value = 0;
    int precision = 1; // 1: estimated
};

struct AdmobReward {
    std::string type;
    double amount = 0.0;
};

// A plain ad request; the keywords are passed to the server as they are.
struct AdmobAdRequest {
    std::vector<std::string> keywords;
};

struct AdmobAdapterStatus {
    enum class State { NotReady, Ready };
    State initializationState = State::NotReady;
    std::string description;
    int latency = 0; // (unit: ms)
};

struct AdmobInitializationStatus {
    std::map<std::string, AdmobAdapterStatus> adapterStatusMap; // by adapter class name
};

// Full-screen content events of one ad. Unset ones are skipped.
struct AdmobFullScreenEvents {
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void(const AdmobAdError&)> onAdFullScreenContentFailed;
    std::function<void(const AdmobAdValue&)> onAdPaid;
};

struct AdmobBannerEvents {
    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdmobAdError&)> onBannerAdLoadFailed;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdmobAdValue&)> onAdPaid;
};

} // namespace kv
