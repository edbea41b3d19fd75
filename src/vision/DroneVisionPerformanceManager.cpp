/*
 * Compares a fixed cost per vision mode with the cost limit of the current quality tier. A tier is
 * chosen at start; after that update counts frames, refreshes the displayed figures about once a
 * second and, with adaptive quality on, may move the tier one step through SetQualityTier, which
 * tells listeners. The permission queries keep no results: they read currentTier on each call, so
 * a new tier takes effect at once. Work in update waits until start has run, and a duplicate
 * instance does neither.
 */
#include "vision/DroneVisionPerformanceManager.h"
#include "vision/DroneVisionQualityTierExtensions.h"

#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/device/SystemInfo.h"
#include "platform/scene/Find.h"
#include "vision/DroneVisionManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace kv {

KV_REGISTER(DroneVisionPerformanceManager) {
    using P = DroneVisionPerformanceManager;
    KV_FIELD(currentTier);
    KV_FIELD(autoDetectQuality);
    KV_FIELD(adaptiveQuality);
    KV_FIELD(adaptiveFPSThreshold);
    KV_FIELD(adaptiveDowngradeDelay);
    KV_FIELD(adaptiveUpgradeDelay);
    KV_FIELD(forceQualityTier);
    // Bound to the number version, so a binding passes 0 to 3 rather than an enum value.
    t.op("SetQualityTier", &P::SetQualityTierByIndex);
    KV_OP(DetectAndSetQualityTier);
    t.op("Log Performance Report", &P::LogPerformanceReport);
    KV_OP(LogPerformanceReport);
}

namespace {
using Tier = DroneVisionQualityTier;
using Ext = DroneVisionQualityTierExtensions;

// One decimal, with a point whatever the user's language: log lines read the same everywhere.
std::string oneDecimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

std::string lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Matches substrings, so "iphone14" is found in "iphone14,2". The comparison is case-sensitive:
// terms must be lower case because the caller lowers the model name first.
bool containsAny(const std::string& s, std::initializer_list<const char*> terms) {
    return std::any_of(terms.begin(), terms.end(),
                       [&](const char* t) { return s.find(t) != std::string::npos; });
}
} // namespace

// The row order is also the order in which GetAllowedModes and GetBlockedModes list modes. The
// Glitch3 and GrayScale costs have no row, since they belong to layers and not to modes;
// UpdatePerformanceStats adds them itself.
const DroneVisionPerformanceManager::CostTable& DroneVisionPerformanceManager::_costTable() {
    static const CostTable table = {
        {VisionMode::None, VisionModeCost::None},
        {VisionMode::BluePrint, VisionModeCost::BluePrint},
        {VisionMode::BrightContrastSaturation, VisionModeCost::BrightContrastSaturation},
        {VisionMode::HSV, VisionModeCost::HSV},
        {VisionMode::Neon, VisionModeCost::EdgeNeon},
        {VisionMode::NewPosterize, VisionModeCost::NewPosterize},
        {VisionMode::PreFilters, VisionModeCost::AdjustPreFilters},
        {VisionMode::ThermalVision, VisionModeCost::ThermalVision},
        {VisionMode::Threshold, VisionModeCost::Threshold},
    };
    return table;
}

// A mode is allowed when its cost is at most the limit. UltraLow (3) admits None, Threshold and
// BrightContrastSaturation; Low (5) adds PreFilters and HSV; Medium (7) adds NewPosterize; High
// (10) admits every row of the cost table.
const std::vector<std::pair<Tier, int>>& DroneVisionPerformanceManager::_tierCostLimit() {
    static const std::vector<std::pair<Tier, int>> table = {
        {Tier::UltraLow, 3}, {Tier::Low, 5}, {Tier::Medium, 7}, {Tier::High, 10}};
    return table;
}

int DroneVisionPerformanceManager::limitOf(Tier tier) {
    for (const auto& [t, limit] : _tierCostLimit())
        if (t == tier)
            return limit;
    // Reached when a number outside the enum was cast to a tier, for example by
    // SetQualityTierByIndex(7); such a tier gets the same limit as Low.
    return 5;
}

DroneVisionPerformanceManager* DroneVisionPerformanceManager::Instance() {
    // The search runs only while no instance is registered, and its first hit is kept for later
    // calls.
    if (!instance_) {
        auto found = Find::components<DroneVisionPerformanceManager>(true);
        if (!found.empty())
            instance_ = Ref<DroneVisionPerformanceManager>(found.front());
    }
    return instance_.get();
}

void DroneVisionPerformanceManager::awake() {
    if (!SingleInstance::claim(instance_, *this))
        duplicate_ = true;
}

void DroneVisionPerformanceManager::onDestroy() {
    // A duplicate must leave the reference alone when it is destroyed, or the registered manager
    // would be forgotten.
    if (instance_.get() == this)
        instance_ = Ref<DroneVisionPerformanceManager>();
}

void DroneVisionPerformanceManager::start() {
    if (duplicate_)
        return;
    // forceQualityTier keeps the tier set in the scene even with detection on.
    if (autoDetectQuality && !forceQualityTier)
        DetectAndSetQualityTier();
    // Comes after detection so that the displayed tier name is that of the detected tier.
    UpdatePerformanceStats();
    _initialized = true;
}

Tier DroneVisionPerformanceManager::DetectDeviceTier() {
    switch (Application::platform()) {
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::OSXPlayer:
    case RuntimePlatform::LinuxPlayer:
        return Tier::High;
    case RuntimePlatform::IPhonePlayer: {
        const std::string model = lower(SystemInfo::deviceModel());
        // The groups are tested from the highest tier down and the first match wins; a model that
        // matches neither group gets Low.
        if (containsAny(model, {"iphone14", "iphone13", "iphone12"}))
            return Tier::High;
        if (containsAny(model, {"iphone11", "iphonesubtype", "iphone10", "iphone8"}))
            return Tier::Medium;
        return Tier::Low;
    }
    case RuntimePlatform::Android: {
        const int system = SystemInfo::systemMemorySize();
        const int graphics = SystemInfo::graphicsMemorySize();
        // Both amounts, in MB, must reach their bound. A device with 12000 system and 3000
        // graphics fails here but passes the next test, so it is Medium.
        if (system >= 8000 && graphics >= 4000)
            return Tier::High;
        if (system >= 4000 && graphics >= 2000)
            return Tier::Medium;
        return Tier::Low;
    }
    case RuntimePlatform::WebGLPlayer:
        return Tier::Medium;
    case RuntimePlatform::Other:
        break;
    }
    return Tier::Low;
}

// Writes currentTier directly, so OnTierChanged is not raised and the displayed stats wait for the
// next UpdatePerformanceStats; start calls that right afterwards.
void DroneVisionPerformanceManager::DetectAndSetQualityTier() {
    currentTier = DetectDeviceTier();
    Log::info("[DroneVisionPerformance] Auto-detected quality tier: " +
              Ext::GetDisplayName(currentTier) + " (Device: " + SystemInfo::deviceModel() + ", " +
              "Memory: " + std::to_string(SystemInfo::systemMemorySize()) + "MB, " +
              "Graphics: " + std::to_string(SystemInfo::graphicsMemorySize()) + "MB)");
}

void DroneVisionPerformanceManager::SetQualityTier(Tier tier) {
    // Compared before the assignment, which would otherwise hide the change.
    const bool changed = tier != currentTier;
    currentTier = tier;
    UpdatePerformanceStats();
    Log::info("[DroneVisionPerformance] Quality tier manually set to: " +
              Ext::GetDisplayName(tier));
    // Raised last, so listeners already see the new tier and stats. Setting the same tier again
    // refreshes and logs but raises nothing.
    if (changed)
        OnTierChanged.raise(tier);
}

int DroneVisionPerformanceManager::GetEffectCost(VisionMode mode) const {
    for (const auto& [m, cost] : _costTable())
        if (m == mode)
            return static_cast<int>(cost);
    return 0;
}

bool DroneVisionPerformanceManager::IsEffectAllowed(VisionMode mode) const {
    for (const auto& [m, cost] : _costTable())
        if (m == mode)
            return static_cast<int>(cost) <= limitOf(currentTier);
    // A mode without a row counts as allowed, in line with the cost of 0 that GetEffectCost gives
    // it.
    return true;
}

std::vector<VisionMode> DroneVisionPerformanceManager::GetAllowedModes() const {
    std::vector<VisionMode> out;
    for (const auto& [m, cost] : _costTable())
        if (static_cast<int>(cost) <= limitOf(currentTier))
            out.push_back(m);
    return out;
}

std::vector<VisionMode> DroneVisionPerformanceManager::GetBlockedModes() const {
    std::vector<VisionMode> out;
    for (const auto& [m, cost] : _costTable())
        if (static_cast<int>(cost) > limitOf(currentTier))
            out.push_back(m);
    return out;
}

// Activates nothing: it answers like IsEffectAllowed and logs a warning on refusal, leaving the
// switch to the caller.
bool DroneVisionPerformanceManager::TryActivateMode(VisionMode mode) const {
    if (IsEffectAllowed(mode))
        return true;
    Log::warning("[DroneVisionPerformance] Vision mode '" + visionModeName(mode) +
                 "' is blocked on " + "current tier '" + Ext::GetDisplayName(currentTier) +
                 "' (cost: " + std::to_string(GetEffectCost(mode)) + ", " +
                 "limit: " + std::to_string(limitOf(currentTier)) + "). " +
                 "Use a lower-tier effect or upgrade quality.");
    return false;
}

void DroneVisionPerformanceManager::UpdatePerformanceStats() {
    currentTierDisplay = Ext::GetDisplayName(currentTier);
    // Starts from 0 so that the mode's share stays 0 when the scene has no vision manager. The two
    // layers add 7 + 1, so the total is 8 with no mode on and 10 with Threshold (2).
    estimatedShaderCost = 0;
    if (DroneVisionManager* vision = DroneVisionManager::Instance())
        estimatedShaderCost = GetEffectCost(vision->GetCurrentActiveMode());
    // The glitch and grayscale layers are always counted, on or not.
    estimatedShaderCost +=
        static_cast<int>(VisionModeCost::Glitch3) + static_cast<int>(VisionModeCost::GrayScale);
}

void DroneVisionPerformanceManager::update() {
    if (!_initialized || duplicate_)
        return;
    _fpsSampleTimer += Time::unscaledDeltaTime();
    _fpsAccumulator += 1.0f;
    if (_fpsSampleTimer < 1.0f)
        return;
    // Frames divided by the time they really took, as a window ends on the first frame at or past
    // one second: 31 frames in 1.02 s give about 30.4.
    currentFPS = _fpsAccumulator / _fpsSampleTimer;
    // Saved before the timer is cleared, because the adaptive delays add up real window lengths.
    const float window = _fpsSampleTimer;
    _fpsAccumulator = 0.0f;
    _fpsSampleTimer = 0.0f;
    UpdatePerformanceStats();
    if (adaptiveQuality)
        EvaluateAdaptiveQuality(window);
}

// Sorts each sample into one of three bands. With the threshold at 25, below 25 counts towards a
// downgrade, above 35 towards an upgrade, and 25 to 35 clears the timer; that 10 FPS gap keeps a
// rate near the threshold from flipping the tier back and forth. From a cleared timer, windows of
// 1.02 s reach the 5 s downgrade delay on the fifth slow sample.
void DroneVisionPerformanceManager::EvaluateAdaptiveQuality(float window) {
    const float threshold = adaptiveFPSThreshold;
    Tier next = currentTier;
    if (currentFPS < threshold) {
        _isDowngrading = true;
        _isUpgrading = false;
        _adaptiveTimer += window;
        if (_adaptiveTimer >= adaptiveDowngradeDelay) {
            if (currentTier != Tier::UltraLow) {
                // Stepping by one relies on the enum values being consecutive; the check above
                // stops it from going below UltraLow.
                next = static_cast<Tier>(static_cast<int>(currentTier) - 1);
                Log::info("[DroneVisionPerformance] Adaptive downgrade → " +
                          Ext::GetDisplayName(next) + " " + "(FPS: " + oneDecimal(currentFPS) +
                          ")");
            }
            // Cleared even when the tier is already the lowest, so another full delay must pass
            // before the next attempt.
            _adaptiveTimer = 0.0f;
        }
    } else if (currentFPS > threshold + 10.0f) {
        _isDowngrading = false;
        _isUpgrading = true;
        _adaptiveTimer += window;
        if (_adaptiveTimer >= adaptiveUpgradeDelay) {
            if (currentTier != Tier::High) {
                next = static_cast<Tier>(static_cast<int>(currentTier) + 1);
                Log::info("[DroneVisionPerformance] Adaptive upgrade → " +
                          Ext::GetDisplayName(next) + " " + "(FPS: " + oneDecimal(currentFPS) +
                          ")");
            }
            _adaptiveTimer = 0.0f;
        }
    } else {
        _adaptiveTimer = 0.0f;
        _isDowngrading = false;
        _isUpgrading = false;
    }
    // Applied once after the bands, so one sample moves the tier by at most one step and raises
    // one event.
    if (next != currentTier)
        SetQualityTier(next);
}

// The mode lists are worked out now, while the FPS and cost are the stored figures from the last
// refresh; FPS reads 0.0 until the first window has ended.
std::string DroneVisionPerformanceManager::GetPerformanceReport() const {
    const auto allowed = GetAllowedModes();
    const auto blocked = GetBlockedModes();
    std::string r = "=== Drone Vision Performance Report ===\n";
    r += "Quality Tier: " + Ext::GetDisplayName(currentTier) +
         " (cost limit: " + std::to_string(limitOf(currentTier)) + ")\n";
    r += "Current FPS: " + oneDecimal(currentFPS) + "\n";
    r += "Estimated Shader Cost: " + std::to_string(estimatedShaderCost) + "/10\n";
    r += std::string("Adaptive Quality: ") + (adaptiveQuality ? "Enabled" : "Disabled") + "\n";
    r += "\nAllowed Effects (" + std::to_string(allowed.size()) + "):\n";
    for (VisionMode m : allowed)
        r += "  -> " + visionModeName(m) + "\n";
    r += "\nBlocked Effects (" + std::to_string(blocked.size()) + "):\n";
    for (VisionMode m : blocked)
        r += "  - " + visionModeName(m) + "\n";
    return r;
}

void DroneVisionPerformanceManager::LogPerformanceReport() {
    Log::info(GetPerformanceReport());
}

} // namespace kv
