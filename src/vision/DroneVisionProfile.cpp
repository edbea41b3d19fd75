/*
 * Reads vision profiles from JSON and copies their values into the camera filters. describe ties
 * each JSON key to a field, loadFolder fills a new profile through that description and registers
 * it as an asset, and the writeTo overloads later push the values into whichever filter type they
 * are given. A new filter setting therefore needs an entry in describe to be read and an
 * assignment in writeTo to reach its filter.
 */
#include "vision/DroneVisionProfile.h"

#include "platform/core/Assets.h"
#include "platform/core/FieldTypeOf.h"
#include "platform/core/Log.h"
#include "platform/render/filters/BlueprintFilter.h"
#include "platform/render/filters/BrightnessContrastSaturationFilter.h"
#include "platform/render/filters/ColorPresetFilter.h"
#include "platform/render/filters/HueSaturationValueFilter.h"
#include "platform/render/filters/NeonEdgeFilter.h"
#include "platform/render/filters/PosterizeFilter.h"
#include "platform/render/filters/ThermalVisionFilter.h"
#include "platform/render/filters/ThresholdFilter.h"
#include "platform/scene/ContentFiles.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/ReferenceScope.h"

#include <memory>

namespace kv {

void DroneVisionProfile::describe(RecordBuilder<DroneVisionProfile>& r) {
    using P = DroneVisionProfile;
    // The strings are the keys used in the profile files, so renaming one means changing those
    // files too. The name field is left out because loadFolder takes it from the file name.
    r.field("autoSetup", &P::autoSetup)
        .field("panelToggleKey", &P::panelToggleKey)
        .field("allowEscToClose", &P::allowEscToClose)
        .field("defaultActiveMode", &P::defaultActiveMode)
        .field("glitchIntensity", &P::glitchIntensity)
        .field("glitchNoise", &P::glitchNoise)
        .field("grayScaleFade", &P::grayScaleFade)
        .field("preFiltersChoice", &P::preFiltersChoice)
        .field("preFiltersFadeFX", &P::preFiltersFadeFX)
        .field("posterizeGamma", &P::posterizeGamma)
        .field("posterizeColors", &P::posterizeColors)
        .field("posterizeGreenMod", &P::posterizeGreenMod)
        .field("posterizeValue4", &P::posterizeValue4)
        .field("thermalSpeed", &P::thermalSpeed)
        .field("thermalFade", &P::thermalFade)
        .field("thermalCrt", &P::thermalCrt)
        .field("thermalCurve", &P::thermalCurve)
        .field("thermalColor1", &P::thermalColor1)
        .field("thermalColor2", &P::thermalColor2)
        .field("thermalColor3", &P::thermalColor3)
        .field("blueprintPencilColor", &P::blueprintPencilColor)
        .field("blueprintPencilSize", &P::blueprintPencilSize)
        .field("blueprintPencilCorrection", &P::blueprintPencilCorrection)
        .field("blueprintIntensity", &P::blueprintIntensity)
        .field("blueprintSpeedAnimation", &P::blueprintSpeedAnimation)
        .field("blueprintCornerLose", &P::blueprintCornerLose)
        .field("blueprintFadePaperToBackColor", &P::blueprintFadePaperToBackColor)
        .field("blueprintFadeWithOriginal", &P::blueprintFadeWithOriginal)
        .field("blueprintBackColor", &P::blueprintBackColor)
        .field("hsvHueShift", &P::hsvHueShift)
        .field("hsvSaturation", &P::hsvSaturation)
        .field("hsvValueBrightness", &P::hsvValueBrightness)
        .field("edgeWeight", &P::edgeWeight)
        .field("threshold", &P::threshold)
        .field("brightness", &P::brightness)
        .field("saturation", &P::saturation)
        .field("contrast", &P::contrast)
        .field("grayScaleEnabledByDefault", &P::grayScaleEnabledByDefault);
}

void DroneVisionProfile::writeTo(ColorPresetFilter& f) const {
    f.preset = preFiltersChoice;
    f.blend = preFiltersFadeFX;
    // Must stay last, so that the reload runs with the new preset and blend in place.
    f.reloadPreset();
}

// Like the other overloads, this overwrites the filter's values and leaves its enabled state
// alone.
void DroneVisionProfile::writeTo(PosterizeFilter& f) const {
    f.gamma = posterizeGamma;
    f.colors = posterizeColors;
    f.greenModifier = posterizeGreenMod;
    f.value4 = posterizeValue4;
}

// The three thermal colours are single floats, unlike the blueprint colours, which are full Color
// values.
void DroneVisionProfile::writeTo(ThermalVisionFilter& f) const {
    f.speed = thermalSpeed;
    f.fade = thermalFade;
    f.crt = thermalCrt;
    f.curve = thermalCurve;
    f.color1 = thermalColor1;
    f.color2 = thermalColor2;
    f.color3 = thermalColor3;
}

// Several names differ between the two sides: blueprintCornerLose goes to cornerLoss,
// blueprintSpeedAnimation to animationSpeed and blueprintFadeWithOriginal to blendWithOriginal.
void DroneVisionProfile::writeTo(BlueprintFilter& f) const {
    f.pencilColor = blueprintPencilColor;
    f.pencilSize = blueprintPencilSize;
    f.pencilCorrection = blueprintPencilCorrection;
    f.intensity = blueprintIntensity;
    f.animationSpeed = blueprintSpeedAnimation;
    f.cornerLoss = blueprintCornerLose;
    f.paperToBackColorFade = blueprintFadePaperToBackColor;
    f.blendWithOriginal = blueprintFadeWithOriginal;
    f.backColor = blueprintBackColor;
}

// Uses only the hsv fields; the profile's plain saturation and brightness belong to the
// BrightnessContrastSaturationFilter overload.
void DroneVisionProfile::writeTo(HueSaturationValueFilter& f) const {
    f.hueShift = hsvHueShift;
    f.saturation = hsvSaturation;
    f.value = hsvValueBrightness;
}

void DroneVisionProfile::writeTo(NeonEdgeFilter& f) const {
    f.edgeWeight = edgeWeight;
}

void DroneVisionProfile::writeTo(ThresholdFilter& f) const {
    f.threshold = threshold;
}

void DroneVisionProfile::writeTo(BrightnessContrastSaturationFilter& f) const {
    f.brightness = brightness;
    f.saturation = saturation;
    f.contrast = contrast;
}

void DroneVisionProfile::loadFolder(const std::filesystem::path& contentRoot) {
    for (const std::string& file : ContentFiles::listJson(contentRoot, "vision")) {
        // The problem list and the profile are made anew for each file, so errors or values from
        // one file cannot leak into the next.
        ContentProblems problems;
        auto doc = ContentFiles::readJson(contentRoot, file, problems);
        auto profile = std::make_shared<DroneVisionProfile>();
        if (doc) {
            ReferenceScope scope;
            scope.file = file;
            FieldReader reader(scope, problems);
            reader.readValue(*doc, profile.get(), fieldTypeOf<DroneVisionProfile>(), "");
        }
        // One problem is enough to reject the whole file, so a partly read profile is never
        // registered. All its problems are logged first, then the loop goes on with the next file.
        if (!problems.empty()) {
            for (const ContentProblem& p : problems)
                Log::error(p.text());
            continue;
        }
        const auto slash = file.find_last_of('/');
        // Drops the folder and the five characters of ".json": for "vision/night.json" the slash
        // is at 6 and the size is 17, which leaves 17 - 6 - 1 - 5 = 5 characters, "night". Without
        // a slash, npos + 1 wraps to 0 and the sum still comes out as the size less 5.
        profile->name = file.substr(slash + 1, file.size() - slash - 1 - 5);
        Assets::add<DroneVisionProfile>(profile->name, profile);
    }
}

} // namespace kv
