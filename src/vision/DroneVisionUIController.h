#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/math/Color.h"
#include "vision/DroneVisionQualityTier.h"
#include "vision/VisionMode.h"

#include <vector>

namespace kv {

class Button;
class DroneVisionManager;
class DroneVisionPerformanceManager;
class Image;
class Text;
template <class R> class RecordBuilder;

// The vision panel's mode buttons: binds each to its mode, asks the quality tier before a mode
// goes on, greys out and relabels the modes the tier blocks, and shows a short shaking warning
// when the player taps one. Lives beside the vision manager and redraws on its mode changes.
// Its timers run on unscaled time, because the open panel holds the game clock at 0.
class DroneVisionUIController : public Behaviour {
    KV_COMPONENT(DroneVisionUIController, Behaviour)

public:
    struct VisionButtonMapping {
        VisionMode mode = VisionMode::None;
        Ref<Button> button;
        Ref<Image> iconImage;
        Ref<Image> backgroundImage;
        Color activeColor{0.2f, 0.8f, 1.0f, 1.0f};
        Color inactiveColor{0.4f, 0.4f, 0.4f, 1.0f};
        Ref<Text> buttonLabel;

        static void describe(RecordBuilder<VisionButtonMapping>& r);
    };

    std::vector<VisionButtonMapping> buttonMappings;
    Ref<Text> qualityWarningText;
    float warningDuration = 2.0f; // (unit: s, real time)
    Color warningColor{1.0f, 0.5f, 0.2f, 1.0f};
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool autoRemapToMobileVersions = true;

    // The controller created last (while it lives); else the first one in the loaded scenes.
    static DroneVisionUIController* Instance();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void OnVisionButtonClicked(const VisionButtonMapping& mapping);
    void RegisterButton(const VisionButtonMapping& mapping);
    void UpdateButtonStates();
    void RefreshButtonStates() { UpdateButtonStates(); }
    std::vector<VisionButtonMapping> GetAvailableButtons() const;
    void OnQualityTierChanged(DroneVisionQualityTier newTier);
    bool ShouldUseMobileVersion(VisionMode mode) const;
    VisionMode GetMobileEquivalent(VisionMode mode) const { return mode; }

    // Remaining display time of the warning line (unit: s).
    float warningTimeLeft() const { return _warningTimer; }

private:
    void SetupAllButtonListeners();
    void bind(std::size_t index);
    void ShowQualityWarning(VisionMode blockedMode);
    void showLine(const std::string& text, Color color, float seconds);
    Routine ShakeWarningText();
    bool allowed(VisionMode mode) const;

    KV_RUN_VALUE(Ref<DroneVisionUIController>, instance_, {});

    Ref<DroneVisionManager> _visionManager;
    Ref<DroneVisionPerformanceManager> _perfManager;
    float _warningTimer = 0.0f;
    bool _initialized = false;
    // Subscriptions are dropped only while their publisher lives (it may go first).
    Event<VisionMode>::Id modeChanged_ = 0;
    Event<DroneVisionQualityTier>::Id tierChanged_ = 0;
    RoutineId shake_ = 0;
    bool shaking_ = false;
    Vector3 shakeHome_;
};

} // namespace kv
