#pragma once

#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Color.h"
#include "platform/render/filters/ColorPreset.h"
#include "vision/VisionMode.h"

#include <filesystem>
#include <string>

namespace kv {

template <class R> class RecordBuilder;
class BlueprintFilter;
class BrightnessContrastSaturationFilter;
class ColorPresetFilter;
class HueSaturationValueFilter;
class NeonEdgeFilter;
class PosterizeFilter;
class ThermalVisionFilter;
class ThresholdFilter;

// Settings of a drone vision stack shared by scenes: the panel keys and every filter's values.
// Profiles are named assets read from content/vision/*.json; a field a file leaves out keeps
// the value a new profile has.
class DroneVisionProfile {
public:
    static constexpr const char* kAssetKind = "DroneVisionProfile";

    std::string name; // the asset name

    bool autoSetup = false;
    KeyCode panelToggleKey = KeyCode::V;
    bool allowEscToClose = true;
    VisionMode defaultActiveMode = VisionMode::None;
    float glitchIntensity = 1.0f;
    float glitchNoise = 1.0f;
    float grayScaleFade = 1.0f;
    ColorPreset preFiltersChoice = ColorPreset::Warm;
    float preFiltersFadeFX = 1.0f;
    float posterizeGamma = 1.0f;
    float posterizeColors = 11.0f;
    float posterizeGreenMod = 1.0f;
    float posterizeValue4 = 1.0f;
    float thermalSpeed = 1.0f;
    float thermalFade = 1.0f;
    float thermalCrt = 1.0f;
    float thermalCurve = 1.0f;
    float thermalColor1 = 1.0f;
    float thermalColor2 = 1.0f;
    float thermalColor3 = 1.0f;
    Color blueprintPencilColor = Color{1, 1, 1, 1};
    float blueprintPencilSize = 0.0008f;
    float blueprintPencilCorrection = 0.76f;
    float blueprintIntensity = 1.0f;
    float blueprintSpeedAnimation = 1.0f;
    float blueprintCornerLose = 0.5f;
    float blueprintFadePaperToBackColor = 0.2f;
    float blueprintFadeWithOriginal = 1.0f;
    Color blueprintBackColor = Color{0.175f, 0.402f, 0.687f, 1.0f};
    float hsvHueShift = 180.0f;
    float hsvSaturation = 1.0f;
    float hsvValueBrightness = 1.0f;
    float edgeWeight = 1.0f;
    float threshold = 0.3f;
    float brightness = 2.0f;
    float saturation = 1.5f;
    float contrast = 1.5f;
    bool grayScaleEnabledByDefault = false;

    static void describe(RecordBuilder<DroneVisionProfile>& r);

    // The mode filters' values. The colour preset is reloaded after its choice is written.
    void writeTo(ColorPresetFilter& f) const;
    void writeTo(PosterizeFilter& f) const;
    void writeTo(ThermalVisionFilter& f) const;
    void writeTo(BlueprintFilter& f) const;
    void writeTo(HueSaturationValueFilter& f) const;
    void writeTo(NeonEdgeFilter& f) const;
    void writeTo(ThresholdFilter& f) const;
    void writeTo(BrightnessContrastSaturationFilter& f) const;
    // Each filter that is present, in the order given.
    template <class... F> void writeToEach(const Ref<F>&... filters) const {
        ((filters ? writeTo(*filters) : void()), ...);
    }

    // Registers every profile file of `folder` (content/vision) by its file name without
    // ".json". A file that cannot be read is logged with its name and key and skipped.
    static void loadFolder(const std::filesystem::path& contentRoot);
};

} // namespace kv
