#pragma once

#include "game/IVisionPanelButton.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Color.h"
#include "vision/DroneVisionProfile.h"
#include "vision/VisionMode.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

class BlueprintFilter;
class BrightnessContrastSaturationFilter;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class ColorPresetFilter;
class GlitchFilter;
class GrayscaleFilter;
class HueSaturationValueFilter;
class Image;
class ImageFilter;
class NeonEdgeFilter;
class PosterizeFilter;
class ThermalVisionFilter;
class ThresholdFilter;

// The drone feed's stack of camera filters in a mission scene: an always-on glitch layer, a
// grayscale layer while no vision mode is on (when the profile asks for it) and one filter per
// vision mode, at most one of them on. It also opens and closes the vision panel, with the
// game clock stopped while the panel is open. It enforces no device limits; the panel asks
// the quality tiers first. One per scene: a second one destroys its own object.
class DroneVisionManager : public Behaviour, public IVisionPanelButton {
    KV_COMPONENT(DroneVisionManager, Behaviour)

public:
    using VisionMode = kv::VisionMode;

    // One record per mode (None has none), made anew on every rebuild.
    struct VisionModeData {
        VisionMode mode = VisionMode::None;
        std::string displayName;
        Ref<ImageFilter> filterComponent; // enabled exactly while the mode is active
        Ref<Button> uiButton;
        bool isActive = false;
        Ref<Image> buttonIcon;
        Ref<Image> buttonBackground;
        Color activeColor{0.2f, 0.8f, 1.0f, 1.0f};
        Color inactiveColor{0.4f, 0.4f, 0.4f, 1.0f};
    };

    bool autoSetup = false;
    bool useProfileSettings = false;
    std::shared_ptr<DroneVisionProfile> profile;
    Ref<Camera> droneCamera;
    Ref<GlitchFilter> glitch3Effect;
    Ref<GrayscaleFilter> grayScaleEffect;
    Ref<ColorPresetFilter> preFiltersEffect;
    Ref<PosterizeFilter> newPosterizeEffect;
    Ref<ThermalVisionFilter> thermalVisionEffect;
    Ref<BlueprintFilter> bluePrintEffect;
    Ref<HueSaturationValueFilter> hsvEffect;
    Ref<NeonEdgeFilter> neonEffect;
    Ref<ThresholdFilter> thresholdEffect;
    Ref<BrightnessContrastSaturationFilter> brightContrastSaturationEffect;
    Ref<CanvasGroup> visionPanel;
    Ref<Canvas> droneCanvas;
    Ref<Button> openPanelButton;
    Ref<Button> closePanelButton;
    KeyCode panelToggleKey = KeyCode::V;
    bool allowEscToClose = true;

    Event<VisionMode> OnVisionModeChanged;
    Event<bool> OnPanelStateChanged;

    // The registered manager; when none is, the first one in the loaded scenes (inactive
    // ones too) becomes it. Null when the scene has none.
    static DroneVisionManager* Instance();
    // The display name of a mode ("THERMAL"); empty for None.
    static const char* displayNameOf(VisionMode mode);

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    GameObject* openPanelButtonObject() const override;

    void RebuildVisionSystem();
    void ActivateVisionMode(VisionMode mode);
    void ToggleVisionMode(VisionMode mode);
    void ResetAllModes();
    VisionMode GetCurrentActiveMode() const { return _currentActiveMode; }
    bool IsModeActive(VisionMode mode) const;
    std::vector<VisionModeData> GetAllVisionModes() const { return _visionModes; }
    void OpenPanel();
    void ClosePanel();
    void TogglePanel();
    bool IsPanelOpen() const { return _isPanelOpen; }
    void SetGlitchIntensity(float intensity);
    void SetGlitchNoise(float intensity);
    void SetGrayScaleFade(float fade);
    GrayscaleFilter* GetGrayScaleEffect() const;
    GlitchFilter* GetGlitch3Effect() const;
    void RegisterModeButton(VisionMode mode, Button* button, Image* iconImage, Image* bgImage);

    // Scene bindings and scripts name modes by number.
    void ActivateVisionModeByIndex(int mode) { ActivateVisionMode(static_cast<VisionMode>(mode)); }
    void ToggleVisionModeByIndex(int mode) { ToggleVisionMode(static_cast<VisionMode>(mode)); }
    int CurrentModeIndex() const { return static_cast<int>(_currentActiveMode); }

private:
    void ApplyProfileSettings();
    void InitializeVisionModes();
    void AddVisionMode(VisionMode mode, const std::string& displayName, ImageFilter* filter);
    void InitializeBaseEffects();
    void ApplyProfileEffectSettings();
    void DisableInactiveOptionalEffects();
    void SyncGrayScaleState();
    void SetupUIButtons();
    void SetVisionPanelVisible(bool visible);
    void SetDroneCanvasVisible(bool visible);
    void ActivateMode(VisionMode mode);
    void DeactivateMode(VisionMode mode);
    void UpdateButtonVisual(VisionModeData& data, bool isActive);
    bool ShouldEnableGrayScaleByDefault() const;
    VisionModeData* find(VisionMode mode);
    const VisionModeData* find(VisionMode mode) const;
    // The eight mode filters in mode order.
    std::vector<ImageFilter*> modeFilters() const;

    KV_RUN_VALUE(Ref<DroneVisionManager>, instance_, {});

    std::vector<VisionModeData> _visionModes; // in insertion order
    VisionMode _currentActiveMode = VisionMode::None;
    bool _isPanelOpen = false;
    float _previousTimeScale = 1.0f;
    bool _baseEffectsInitialized = false;
    bool duplicate_ = false;
};

} // namespace kv
