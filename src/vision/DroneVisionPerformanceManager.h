#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "vision/DroneVisionQualityTier.h"
#include "vision/VisionMode.h"

#include <string>
#include <utility>
#include <vector>

namespace kv {

// Gives every vision mode a fixed cost and the device a quality tier with a cost limit, and
// answers whether a mode is allowed on the tier in force. The tier is detected at start; with
// adaptive quality it follows the frame rate measured on unscaled time (so it keeps measuring
// while the vision panel holds the game clock). It never switches modes itself.
class DroneVisionPerformanceManager : public Behaviour {
    KV_COMPONENT(DroneVisionPerformanceManager, Behaviour)

public:
    enum class VisionModeCost : std::int32_t {
        None = 0,
        GrayScale = 1,
        Threshold = 2,
        BrightContrastSaturation = 3,
        AdjustPreFilters = 4,
        HSV = 5,
        NewPosterize = 6,
        Glitch3 = 7,
        EdgeNeon = 8,
        BluePrint = 9,
        ThermalVision = 10,
    };

    DroneVisionQualityTier currentTier = DroneVisionQualityTier::High;
    bool autoDetectQuality = true;
    bool adaptiveQuality = false;
    float adaptiveFPSThreshold = 25.0f;
    float adaptiveDowngradeDelay = 5.0f; // (unit: s)
    float adaptiveUpgradeDelay = 10.0f;  // (unit: s)
    bool forceQualityTier = false;
    float currentFPS = 0.0f;
    int estimatedShaderCost = 0;
    std::string currentTierDisplay;
    // Raised by SetQualityTier after the tier changed (the vision panel redraws on it).
    Event<DroneVisionQualityTier> OnTierChanged;

    static DroneVisionPerformanceManager* Instance();
    // The tier the platform, device model and memory point to (never UltraLow).
    static DroneVisionQualityTier DetectDeviceTier();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    bool IsEffectAllowed(VisionMode mode) const;
    int GetEffectCost(VisionMode mode) const;
    std::vector<VisionMode> GetAllowedModes() const;
    std::vector<VisionMode> GetBlockedModes() const;
    bool TryActivateMode(VisionMode mode) const;
    void SetQualityTier(DroneVisionQualityTier tier);
    void DetectAndSetQualityTier();
    std::string GetPerformanceReport() const;
    void LogPerformanceReport();

    // Scene bindings and scripts name tiers by number.
    void SetQualityTierByIndex(int tier) {
        SetQualityTier(static_cast<DroneVisionQualityTier>(tier));
    }

private:
    using CostTable = std::vector<std::pair<VisionMode, VisionModeCost>>;
    static const CostTable& _costTable();
    static const std::vector<std::pair<DroneVisionQualityTier, int>>& _tierCostLimit();
    // The limit of `tier`, 5 for a tier without one.
    static int limitOf(DroneVisionQualityTier tier);
    void UpdatePerformanceStats();
    void EvaluateAdaptiveQuality(float window);

    KV_RUN_VALUE(Ref<DroneVisionPerformanceManager>, instance_, {});

    float _fpsAccumulator = 0.0f;
    float _fpsSampleTimer = 0.0f;
    float _adaptiveTimer = 0.0f;
    bool _isDowngrading = false;
    bool _isUpgrading = false;
    bool _initialized = false;
    bool duplicate_ = false;
};

} // namespace kv
