/*
 * Switches the drone camera between picture filters, at most one optional mode at a time, over a
 * glitch layer that setup turns on and a grayscale layer used while no mode is active.
 * RebuildVisionSystem, run from start(), builds the mode list, finds the camera, applies the
 * profile and wires the panel buttons. Mode changes go through ActivateVisionMode or
 * ToggleVisionMode, which keep _currentActiveMode, the filters and the button colours in step and
 * then raise an event. Opening the panel stops the game clock and closing it restores the earlier
 * speed. A second manager marks itself as a duplicate and skips both setup and input.
 */
#include "vision/DroneVisionManager.h"

#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/filters/BlueprintFilter.h"
#include "platform/render/filters/BrightnessContrastSaturationFilter.h"
#include "platform/render/filters/ColorPresetFilter.h"
#include "platform/render/filters/GlitchFilter.h"
#include "platform/render/filters/GrayscaleFilter.h"
#include "platform/render/filters/HueSaturationValueFilter.h"
#include "platform/render/filters/NeonEdgeFilter.h"
#include "platform/render/filters/PosterizeFilter.h"
#include "platform/render/filters/ThermalVisionFilter.h"
#include "platform/render/filters/ThresholdFilter.h"
#include "platform/scene/Find.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace kv {

KV_REGISTER(DroneVisionManager) {
    using M = DroneVisionManager;
    KV_FIELD(autoSetup);
    KV_FIELD(useProfileSettings);
    KV_FIELD(profile);
    KV_FIELD(droneCamera);
    KV_FIELD(glitch3Effect);
    KV_FIELD(grayScaleEffect);
    KV_FIELD(preFiltersEffect);
    KV_FIELD(newPosterizeEffect);
    KV_FIELD(thermalVisionEffect);
    KV_FIELD(bluePrintEffect);
    KV_FIELD(hsvEffect);
    KV_FIELD(neonEffect);
    KV_FIELD(thresholdEffect);
    KV_FIELD(brightContrastSaturationEffect);
    KV_FIELD(visionPanel);
    KV_FIELD(droneCanvas);
    KV_FIELD(openPanelButton);
    KV_FIELD(closePanelButton);
    KV_FIELD(panelToggleKey);
    KV_FIELD(allowEscToClose);
    KV_OP(RebuildVisionSystem);
    KV_OP(ResetAllModes);
    KV_OP(OpenPanel);
    KV_OP(ClosePanel);
    KV_OP(TogglePanel);
    // These two are published under the plain names but bound to the versions that take an index.
    t.op("ActivateVisionMode", &M::ActivateVisionModeByIndex);
    t.op("ToggleVisionMode", &M::ToggleVisionModeByIndex);
    KV_OP(SetGlitchIntensity);
    KV_OP(SetGlitchNoise);
    KV_OP(SetGrayScaleFade);
}

namespace {
// Indexed by the VisionMode value: entry 0 is blank because it stands for no mode, and 1 to 8
// follow the order of modeFilters().
constexpr const char* kDisplayNames[] = {"",    "PRE FILTERS", "POSTERIZE", "THERMAL", "BLUEPRINT",
                                         "HSV", "NEON",        "THRESHOLD", "B.C.S."};
} // namespace

const char* DroneVisionManager::displayNameOf(VisionMode mode) {
    // A negative value turns into a huge unsigned one, so the single upper check covers both ends
    // and gives an empty name.
    const auto i = static_cast<std::size_t>(mode);
    return i < std::size(kDisplayNames) ? kDisplayNames[i] : "";
}

DroneVisionManager* DroneVisionManager::Instance() {
    // Covers calls made before any manager has claimed the place in awake(). The result is null
    // when the search finds none.
    if (!instance_) {
        auto found = Find::components<DroneVisionManager>(true);
        if (!found.empty())
            instance_ = Ref<DroneVisionManager>(found.front());
    }
    return instance_.get();
}

void DroneVisionManager::awake() {
    // The flag keeps this object from running setup in start() and from reading keys in update(),
    // where two managers would both answer the same key press.
    if (!SingleInstance::claim(instance_, *this))
        duplicate_ = true;
}

void DroneVisionManager::start() {
    if (!duplicate_)
        RebuildVisionSystem();
}

void DroneVisionManager::onDestroy() {
    // A duplicate that goes away must not clear the reference to the manager in use.
    if (instance_.get() == this)
        instance_ = Ref<DroneVisionManager>();
}

void DroneVisionManager::update() {
    if (duplicate_)
        return;
    // Input is read every frame, also while the open panel holds the game clock at 0.
    if (Input::getKeyDown(panelToggleKey))
        TogglePanel();
    if (allowEscToClose && _isPanelOpen && Input::getKeyDown(KeyCode::Escape))
        ClosePanel();
}

GameObject* DroneVisionManager::openPanelButtonObject() const {
    return openPanelButton ? &openPanelButton->gameObject() : nullptr;
}

// ---- rebuild ----

void DroneVisionManager::RebuildVisionSystem() {
    // The order matters. The mode list has to exist before modes are looked up, and the profile's
    // effect values are written after InitializeBaseEffects, which may have just added the filters
    // that receive them. Optional filters are switched off after that, so newly added ones do not
    // stay on.
    ApplyProfileSettings();
    InitializeVisionModes();
    ResetAllModes();
    // Without this, a second rebuild would return at once from InitializeBaseEffects and miss a
    // changed camera or effect.
    _baseEffectsInitialized = false;
    InitializeBaseEffects();
    ApplyProfileEffectSettings();
    DisableInactiveOptionalEffects();
    SyncGrayScaleState();
    SetupUIButtons();
    // An open panel is closed the whole way, clock included: hidden but counted open, it would
    // hold the game at 0 with no way to open it again.
    if (_isPanelOpen)
        ClosePanel();
    else
        SetVisionPanelVisible(false);
}

void DroneVisionManager::ApplyProfileSettings() {
    if (!useProfileSettings || !profile)
        return;
    // The profile's keys replace the values set on the component itself.
    panelToggleKey = profile->panelToggleKey;
    allowEscToClose = profile->allowEscToClose;
}

std::vector<ImageFilter*> DroneVisionManager::modeFilters() const {
    // The position is the mode's value minus one. A filter that is not set stays in the list as
    // null, so the ones after it keep their places.
    return {preFiltersEffect.get(),    newPosterizeEffect.get(),
            thermalVisionEffect.get(), bluePrintEffect.get(),
            hsvEffect.get(),           neonEffect.get(),
            thresholdEffect.get(),     brightContrastSaturationEffect.get()};
}

void DroneVisionManager::InitializeVisionModes() {
    // This also drops the images stored by RegisterModeButton, so mode buttons have to be
    // registered after a rebuild. Before the first one there are no entries, and registering does
    // nothing.
    _visionModes.clear();
    const auto filters = modeFilters();
    for (int m = 1; m <= 8; ++m) {
        const auto mode = static_cast<VisionMode>(m);
        // Mode 3, for example, gets the name "THERMAL" and filters[2], the thermal filter.
        AddVisionMode(mode, displayNameOf(mode), filters[static_cast<std::size_t>(m - 1)]);
    }
}

void DroneVisionManager::AddVisionMode(VisionMode mode, const std::string& displayName,
                                       ImageFilter* filter) {
    // Each mode has one entry; adding it again changes nothing.
    if (find(mode))
        return;
    VisionModeData data;
    data.mode = mode;
    data.displayName = displayName;
    data.filterComponent = Ref<ImageFilter>(filter);
    _visionModes.push_back(std::move(data));
    // Modes start switched off, whatever state the filter was saved in.
    if (filter)
        filter->setEnabled(false);
}

namespace {
template <class F> void addIfMissing(Ref<F>& ref, GameObject& object) {
    // An effect that is already set is kept, so another rebuild does not add a second copy to the
    // camera.
    if (!ref)
        ref = Ref<F>(object.addComponent<F>());
}
} // namespace

void DroneVisionManager::InitializeBaseEffects() {
    if (_baseEffectsInitialized)
        return;
    // A camera set on the component wins, then the main camera, then the first one the search
    // returns.
    if (!droneCamera) {
        Camera* camera = Camera::main();
        if (!camera) {
            auto cameras = Find::components<Camera>();
            camera = cameras.empty() ? nullptr : cameras.front();
        }
        droneCamera = Ref<Camera>(camera);
    }
    if (!droneCamera) {
        Log::error("[DroneVision] No camera found! Cannot initialize effects.");
        // The initialized flag stays false here, so a later call tries again.
        return;
    }
    if (autoSetup) {
        Log::info("[DroneVision] AUTO SETUP MODE: Adding effects to camera...");
        GameObject& o = droneCamera->gameObject();
        addIfMissing(glitch3Effect, o);
        addIfMissing(grayScaleEffect, o);
        addIfMissing(preFiltersEffect, o);
        addIfMissing(newPosterizeEffect, o);
        addIfMissing(thermalVisionEffect, o);
        addIfMissing(bluePrintEffect, o);
        addIfMissing(hsvEffect, o);
        addIfMissing(neonEffect, o);
        addIfMissing(thresholdEffect, o);
        addIfMissing(brightContrastSaturationEffect, o);
        Log::info("[DroneVision] Auto setup complete.");
    } else {
        Log::info("[DroneVision] MANUAL SETUP MODE: Referencing existing effects...");
    }
    // The glitch layer does not depend on the mode; the mode changes below leave it alone.
    if (glitch3Effect) {
        glitch3Effect->setEnabled(true);
        Log::info("[DroneVision] Glitch3 enabled (always ON)");
    } else {
        Log::warning("[DroneVision] Glitch3 NOT FOUND on camera!");
    }
    if (grayScaleEffect) {
        SyncGrayScaleState();
        Log::info(grayScaleEffect->enabled() ? "[DroneVision] GrayScale enabled by default"
                                             : "[DroneVision] GrayScale disabled by default");
    } else {
        Log::warning("[DroneVision] GrayScale NOT FOUND on camera!");
    }
    _baseEffectsInitialized = true;
}

void DroneVisionManager::ApplyProfileEffectSettings() {
    if (!useProfileSettings || !profile)
        return;
    // The base layers go through the setters, which clamp to 0..1 and skip an effect that is not
    // set.
    SetGlitchIntensity(profile->glitchIntensity);
    SetGlitchNoise(profile->glitchNoise);
    SetGrayScaleFade(profile->grayScaleFade);
    profile->writeToEach(preFiltersEffect, newPosterizeEffect, thermalVisionEffect, bluePrintEffect,
                         hsvEffect, neonEffect, thresholdEffect, brightContrastSaturationEffect);
}

void DroneVisionManager::DisableInactiveOptionalEffects() {
    // With no mode active this stays null, and every optional filter that is set gets switched
    // off.
    const ImageFilter* current = nullptr;
    if (const VisionModeData* d = find(_currentActiveMode))
        current = d->filterComponent.get();
    for (ImageFilter* f : modeFilters())
        if (f && f != current)
            f->setEnabled(false);
}

bool DroneVisionManager::ShouldEnableGrayScaleByDefault() const {
    return profile && profile->grayScaleEnabledByDefault;
}

void DroneVisionManager::SyncGrayScaleState() {
    // Grayscale gives way to any active mode and comes back when the last one ends, if the profile
    // asks for it. It reads _currentActiveMode, so it has to be called again after that field
    // changes.
    if (grayScaleEffect)
        grayScaleEffect->setEnabled(_currentActiveMode == VisionMode::None &&
                                    ShouldEnableGrayScaleByDefault());
}

void DroneVisionManager::SetupUIButtons() {
    // The handlers hold a Ref and test it on each click, because a button can outlive this
    // manager.
    Ref<DroneVisionManager> self(this);
    if (openPanelButton) {
        // Without clearing first, each rebuild would add another handler to the same button.
        // Listeners that other code put on it are removed too.
        openPanelButton->onClick().removeAllListeners();
        openPanelButton->onClick().addListener([self] {
            if (self)
                self->OpenPanel();
        });
    }
    if (closePanelButton) {
        closePanelButton->onClick().removeAllListeners();
        closePanelButton->onClick().addListener([self] {
            if (self)
                self->ClosePanel();
        });
    }
}

// ---- modes ----

DroneVisionManager::VisionModeData* DroneVisionManager::find(VisionMode mode) {
    auto it = std::find_if(_visionModes.begin(), _visionModes.end(),
                           [mode](const VisionModeData& d) { return d.mode == mode; });
    // The pointer leads into the vector, so it must not be kept across a change to _visionModes.
    return it == _visionModes.end() ? nullptr : &*it;
}

const DroneVisionManager::VisionModeData* DroneVisionManager::find(VisionMode mode) const {
    // Casting const away is harmless here: the other overload changes nothing, and the result is
    // const again.
    return const_cast<DroneVisionManager*>(this)->find(mode);
}

void DroneVisionManager::ActivateMode(VisionMode mode) {
    // Switches one entry and its visuals. Setting _currentActiveMode, turning off the mode before
    // it and raising the event are left to the callers.
    VisionModeData* d = find(mode);
    if (!d)
        return;
    if (d->filterComponent)
        d->filterComponent->setEnabled(true);
    d->isActive = true;
    SyncGrayScaleState();
    UpdateButtonVisual(*d, true);
}

void DroneVisionManager::DeactivateMode(VisionMode mode) {
    VisionModeData* d = find(mode);
    if (!d)
        return;
    if (d->filterComponent)
        d->filterComponent->setEnabled(false);
    d->isActive = false;
    SyncGrayScaleState();
    UpdateButtonVisual(*d, false);
}

void DroneVisionManager::UpdateButtonVisual(VisionModeData& data, bool isActive) {
    const Color c = isActive ? data.activeColor : data.inactiveColor;
    if (data.buttonIcon)
        data.buttonIcon->setColor(c);
    if (data.buttonBackground)
        data.buttonBackground->setColor(c);
}

void DroneVisionManager::ActivateVisionMode(VisionMode mode) {
    // The old mode goes off first, even when it is the one asked for; it is then switched on
    // again.
    if (_currentActiveMode != VisionMode::None && find(_currentActiveMode))
        DeactivateMode(_currentActiveMode);
    if (mode != VisionMode::None) {
        if (find(mode))
            ActivateMode(mode);
        else
            mode = VisionMode::None;
    }
    _currentActiveMode = mode;
    // The sync inside ActivateMode still saw the old mode. Going from None to THERMAL with
    // grayscale on by default, it left grayscale on; this call, made after the field is set, turns
    // it off.
    SyncGrayScaleState();
    OnVisionModeChanged.raise(_currentActiveMode);
}

void DroneVisionManager::ToggleVisionMode(VisionMode mode) {
    // An unknown mode, None included, is ignored without an event, while ActivateVisionMode would
    // go back to None and raise one.
    VisionModeData* d = find(mode);
    if (!d)
        return;
    if (d->isActive) {
        DeactivateMode(mode);
        if (_currentActiveMode == mode)
            _currentActiveMode = VisionMode::None;
    } else {
        // With THERMAL active, toggling NEON turns THERMAL off and NEON on; toggling NEON once
        // more takes the branch above and ends at None.
        if (_currentActiveMode != VisionMode::None && find(_currentActiveMode))
            DeactivateMode(_currentActiveMode);
        ActivateMode(mode);
        _currentActiveMode = mode;
    }
    SyncGrayScaleState();
    OnVisionModeChanged.raise(_currentActiveMode);
}

void DroneVisionManager::ResetAllModes() {
    // DeactivateMode changes entries in place and neither adds nor removes any, so the loop stays
    // valid.
    for (VisionModeData& d : _visionModes)
        if (d.isActive)
            DeactivateMode(d.mode);
    _currentActiveMode = VisionMode::None;
    SyncGrayScaleState();
    // Raised even when no mode was active, so listeners hear of every reset.
    OnVisionModeChanged.raise(VisionMode::None);
}

bool DroneVisionManager::IsModeActive(VisionMode mode) const {
    const VisionModeData* d = find(mode);
    return d && d->isActive;
}

void DroneVisionManager::RegisterModeButton(VisionMode mode, Button* button, Image* iconImage,
                                            Image* bgImage) {
    VisionModeData* d = find(mode);
    if (!d)
        return;
    d->uiButton = Ref<Button>(button);
    d->buttonIcon = Ref<Image>(iconImage);
    d->buttonBackground = Ref<Image>(bgImage);
    // The images are stored before this return, so a mode without a button can still show its
    // state through them.
    if (!button)
        return;
    // Registering the same button again must not leave two handlers, since two toggles on one
    // click would cancel out.
    button->onClick().removeAllListeners();
    Ref<DroneVisionManager> self(this);
    button->onClick().addListener([self, mode] {
        if (self)
            self->ToggleVisionMode(mode);
    });
}

// ---- base layers ----

void DroneVisionManager::SetGlitchIntensity(float intensity) {
    // Out-of-range values are pulled to the nearest end: 1.4 becomes 1 and -0.2 becomes 0.
    if (glitch3Effect)
        glitch3Effect->intensity = std::clamp(intensity, 0.0f, 1.0f);
}

void DroneVisionManager::SetGlitchNoise(float intensity) {
    if (glitch3Effect)
        glitch3Effect->noise = std::clamp(intensity, 0.0f, 1.0f);
}

void DroneVisionManager::SetGrayScaleFade(float fade) {
    if (grayScaleEffect)
        grayScaleEffect->fade = std::clamp(fade, 0.0f, 1.0f);
}

GrayscaleFilter* DroneVisionManager::GetGrayScaleEffect() const {
    return grayScaleEffect.get();
}

GlitchFilter* DroneVisionManager::GetGlitch3Effect() const {
    return glitch3Effect.get();
}

// ---- panel ----

void DroneVisionManager::OpenPanel() {
    // A second open would store the stopped clock as the earlier speed, and closing would then
    // leave the game at 0.
    if (_isPanelOpen)
        return;
    _previousTimeScale = Time::timeScale();
    Time::setTimeScale(0.0f);
    _isPanelOpen = true;
    SetVisionPanelVisible(true);
    SetDroneCanvasVisible(true);
    // Raised last, so listeners find the clock, the flag and the panel already in their new state.
    OnPanelStateChanged.raise(true);
}

void DroneVisionManager::ClosePanel() {
    // Without an open before it, this would write an old stored speed over the current one.
    if (!_isPanelOpen)
        return;
    // Restores the speed from before the panel opened and not a fixed 1, so a game running at 0.5
    // goes on at 0.5.
    Time::setTimeScale(_previousTimeScale);
    _isPanelOpen = false;
    SetVisionPanelVisible(false);
    OnPanelStateChanged.raise(false);
}

void DroneVisionManager::TogglePanel() {
    if (_isPanelOpen)
        ClosePanel();
    else
        OpenPanel();
}

void DroneVisionManager::SetVisionPanelVisible(bool visible) {
    if (!visionPanel)
        return;
    // All three change together. Hit-testing looks at raycast blocking and not at alpha, so a
    // panel that was merely transparent would still catch clicks.
    visionPanel->setAlpha(visible ? 1.0f : 0.0f);
    visionPanel->setBlocksRaycasts(visible);
    visionPanel->setInteractable(visible);
}

void DroneVisionManager::SetDroneCanvasVisible(bool visible) {
    // OpenPanel turns the canvas on, and ClosePanel leaves it that way and hides just the panel
    // group.
    if (droneCanvas)
        droneCanvas->setEnabled(visible);
}

} // namespace kv
