#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "vision/DroneVisionProfile.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

class BlueprintFilter;
class BrightnessContrastSaturationFilter;
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class ColorPresetFilter;
class DroneVisionManager;
class GlitchFilter;
class GrayscaleFilter;
class HueSaturationValueFilter;
class NeonEdgeFilter;
class PosterizeFilter;
class ThermalVisionFilter;
class ThresholdFilter;

// Wires a mission scene's vision stack without hand-made references: finds or adds the ten
// filters on the drone camera, finds the panel, HUD layer and buttons by object name, keeps
// one filter of each kind in its starting state, applies a profile and rebuilds the manager.
// Every step can be run again; the steps are also scene-authoring commands.
class DroneVisionSetup : public Behaviour {
    KV_COMPONENT(DroneVisionSetup, Behaviour)

public:
    bool autoSetup = false;
    bool runSetupOnPlay = false;
    std::shared_ptr<DroneVisionProfile> profile;
    Ref<Camera> sceneCamera;
    Ref<DroneVisionManager> targetManager;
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
    Ref<Button> btnPreFilters;
    Ref<Button> btnNewPosterize;
    Ref<Button> btnThermalVision;
    Ref<Button> btnBluePrint;
    Ref<Button> btnHSV;
    Ref<Button> btnNeon;
    Ref<Button> btnThreshold;
    Ref<Button> btnBrightContrastSaturation;

    void awake() override;
    void start() override;

    void AutoSetupFromCamera();
    void AddAllFiltersToCamera();
    void ApplyProfileSettingsToExisting();
    void ApplyReferencesToManager();
    void RegisterAllButtons();
    void AutoWireSceneUiReferences();
    void FullSceneSetupStrict();
    void ApplyStrictCameraFilterCleanup();

    // Lower case, letters and digits only: "Close_Vision_Panel" -> "closevisionpanel".
    static std::string Normalize(std::string_view name);
    // The name contains one of the terms after both are normalised; an empty name never does.
    static bool NameMatches(std::string_view name, std::initializer_list<const char*> terms);

private:
    Camera* camera() const;
    void ApplyInitialFilterStates();
    void ApplyProfileSettings();

    Ref<DroneVisionManager> _visionManager;
};

} // namespace kv
