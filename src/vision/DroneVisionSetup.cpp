/*
 * Fills in the references a scene's vision stack needs, from the camera's components and from
 * object names, and passes them to the vision manager. Camera steps fill or replace the filter
 * references, ApplyReferencesToManager() copies whatever is set, and RegisterAllButtons() pairs
 * mode buttons with modes. The strict cleanup then settles which filters on the camera are on, and
 * the manager is rebuilt last so that it starts from the final references. start() runs this chain
 * at play, and FullSceneSetupStrict() runs a longer one that also adds filters. The name helpers
 * behind the UI lookup ignore case, spaces and punctuation.
 */
#include "vision/DroneVisionSetup.h"

#include "platform/core/Log.h"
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
#include "vision/DroneVisionManager.h"

#include <cctype>

namespace kv {

KV_REGISTER(DroneVisionSetup) {
    using S = DroneVisionSetup;
    KV_FIELD(autoSetup);
    KV_FIELD(runSetupOnPlay);
    KV_FIELD(profile);
    KV_FIELD(sceneCamera);
    KV_FIELD(targetManager);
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
    KV_FIELD(btnPreFilters);
    KV_FIELD(btnNewPosterize);
    KV_FIELD(btnThermalVision);
    KV_FIELD(btnBluePrint);
    KV_FIELD(btnHSV);
    KV_FIELD(btnNeon);
    KV_FIELD(btnThreshold);
    KV_FIELD(btnBrightContrastSaturation);
    // The scene-authoring commands under their own names, and the plain operation names.
    t.op("Auto-Setup From Camera", &S::AutoSetupFromCamera);
    t.op("Add All Filter Scripts to Camera", &S::AddAllFiltersToCamera);
    t.op("Apply Profile Settings", &S::ApplyProfileSettingsToExisting);
    KV_OP(AutoSetupFromCamera);
    KV_OP(AddAllFiltersToCamera);
    KV_OP(ApplyProfileSettingsToExisting);
    KV_OP(ApplyReferencesToManager);
    KV_OP(RegisterAllButtons);
    KV_OP(AutoWireSceneUiReferences);
    KV_OP(FullSceneSetupStrict);
}

namespace {
// Terms are compared after Normalize(), so both spellings here come down to "visionpanel".
constexpr std::initializer_list<const char*> kPanelTerms = {"Vision Panel", "VisionPanel"};
constexpr std::initializer_list<const char*> kCanvasTerms = {"DroneCanvas", "Drone Canvas"};
constexpr std::initializer_list<const char*> kOpenTerms = {"NightVision", "Open Panel",
                                                           "Open Vision Panel", "Vision Toggle"};
// The order of terms sets no priority: the first object that contains one of them wins, so a
// button named "Resume Game" can be taken before one named "Close Vision Panel".
constexpr std::initializer_list<const char*> kCloseTerms = {
    "Close Vision Panel Button (Legacy)", "Close Vision Panel", "ClosePanel", "Resume"};

// First object of the kind in the loaded scenes, active or not, not hidden, whose name matches.
template <class T> T* findNamed(std::initializer_list<const char*> terms) {
    // With several matching objects, the order in which allInstances() lists them decides.
    for (const Find::Instance& i : Find::allInstances<T>()) {
        const GameObject& o = i.component->gameObject();
        if (i.inLoadedScene && o.hideFlags() == HideFlags::None &&
            DroneVisionSetup::NameMatches(o.name(), terms))
            return static_cast<T*>(i.component);
    }
    return nullptr;
}

// Returns the first match in the order the panel lists its buttons, or null, which leaves the
// caller's reference empty.
Button* findChildButton(const GameObject& panel, std::initializer_list<const char*> terms) {
    for (Button* b : panel.getComponentsInChildren<Button>(true))
        if (DroneVisionSetup::NameMatches(b->gameObject().name(), terms))
            return b;
    return nullptr;
}

// Fills an empty reference only, so one that was set by hand stays even if its filter sits on
// another object. A camera without the filter leaves the reference empty.
template <class F> void takeFromCamera(Ref<F>& ref, const GameObject& camera) {
    if (!ref)
        ref = Ref<F>(camera.getComponent<F>());
}

// The camera's first filter of the kind, else a new one: authored references elsewhere give way.
template <class F> void ensureOnCamera(Ref<F>& ref, GameObject& camera) {
    // The lookup before adding makes a repeat run reuse the filter from the first run instead of
    // stacking a second one.
    F* own = camera.getComponent<F>();
    ref = Ref<F>(own ? own : camera.addComponent<F>());
}

// An empty reference is skipped, so callers can list all ten filters without checking which exist.
template <class F> void setState(const Ref<F>& ref, bool on) {
    if (ref)
        ref->setEnabled(on);
}

// The preferred filter gets the wanted state; every other one of its kind on the camera is off.
template <class F> void normalise(const Ref<F>& preferred, bool wanted, const GameObject& camera) {
    // Example: with filters A, B and C of one kind on the camera and B preferred, A and C go off
    // and B gets the wanted state. With no preferred filter, all three go off.
    bool seen = false;
    for (F* f : camera.getComponents<F>()) {
        if (!seen && preferred.get() == f) {
            f->setEnabled(wanted);
            seen = true;
        } else {
            f->setEnabled(false);
        }
    }
    // A preferred filter on another object was not met in the loop, so its state is set here.
    if (preferred && !seen)
        preferred->setEnabled(wanted);
}

// An empty source leaves the manager's own reference as it was, so a partly filled setup does not
// wipe it.
template <class F> void copyIfSet(Ref<F>& to, const Ref<F>& from) {
    if (from)
        to = from;
}
} // namespace

std::string DroneVisionSetup::Normalize(std::string_view name) {
    std::string out;
    for (char c : name) {
        // std::isalnum and std::tolower are undefined for negative values, which a plain char can
        // hold for bytes above 127.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            out.push_back(static_cast<char>(std::tolower(u)));
    }
    return out;
}

bool DroneVisionSetup::NameMatches(std::string_view name,
                                   std::initializer_list<const char*> terms) {
    // Example: "Btn - Open Panel (1)" becomes "btnopenpanel1", which contains "openpanel" and so
    // matches the term "Open Panel".
    const std::string n = Normalize(name);
    // A name made of punctuation or spaces alone also ends up empty here and matches nothing.
    if (n.empty())
        return false;
    for (const char* t : terms) {
        const std::string term = Normalize(t);
        // find() reports an empty string as present in every name, so a term that normalises to
        // nothing must be passed over.
        if (!term.empty() && n.find(term) != std::string::npos)
            return true;
    }
    return false;
}

// An assigned sceneCamera wins over the main camera. The result can be null, and callers test it
// before use.
Camera* DroneVisionSetup::camera() const {
    return sceneCamera ? sceneCamera.get() : Camera::main();
}

// targetManager comes first, then a manager on this same object. start() does nothing if neither
// is there.
void DroneVisionSetup::awake() {
    _visionManager =
        targetManager ? targetManager : Ref<DroneVisionManager>(getComponent<DroneVisionManager>());
}

void DroneVisionSetup::start() {
    if (!_visionManager || !runSetupOnPlay)
        return;
    // The order matters: references are found before they are copied, and filter states are
    // settled before the manager rebuilds.
    AutoSetupFromCamera();
    ApplyReferencesToManager();
    RegisterAllButtons();
    ApplyStrictCameraFilterCleanup();
    if (_visionManager)
        _visionManager->RebuildVisionSystem();
}

void DroneVisionSetup::FullSceneSetupStrict() {
    // Storing the main camera makes the steps below work on one and the same camera, and it stays
    // assigned afterwards.
    if (!sceneCamera)
        sceneCamera = Ref<Camera>(Camera::main());
    if (!sceneCamera) {
        Log::warning("[DroneVisionSetup] No camera found for full setup.");
        return;
    }
    AutoWireSceneUiReferences();
    // Runs before AutoSetupFromCamera(), so all ten references already point at the camera's own
    // filters and that step keeps them.
    AddAllFiltersToCamera();
    AutoSetupFromCamera();
    // This step also looks up the manager if awake() has not done so. It must come before
    // RegisterAllButtons(), which returns silently without one.
    ApplyReferencesToManager();
    RegisterAllButtons();
    ApplyStrictCameraFilterCleanup();
    if (_visionManager)
        _visionManager->RebuildVisionSystem();
}

// Adds no components; it picks up filters that already exist. Without a camera it stops before the
// UI lookup, so no reference changes.
void DroneVisionSetup::AutoSetupFromCamera() {
    Camera* cam = camera();
    if (!cam) {
        Log::warning("[DroneVisionSetup] No main camera found.");
        return;
    }
    AutoWireSceneUiReferences();
    const GameObject& o = cam->gameObject();
    takeFromCamera(grayScaleEffect, o);
    takeFromCamera(glitch3Effect, o);
    takeFromCamera(preFiltersEffect, o);
    takeFromCamera(newPosterizeEffect, o);
    takeFromCamera(thermalVisionEffect, o);
    takeFromCamera(bluePrintEffect, o);
    takeFromCamera(hsvEffect, o);
    takeFromCamera(neonEffect, o);
    takeFromCamera(thresholdEffect, o);
    takeFromCamera(brightContrastSaturationEffect, o);
    // Resets the starting states on every run, so running this during play switches off a filter
    // that a vision mode had turned on.
    ApplyInitialFilterStates();
    Log::info("[DroneVisionSetup] Auto-setup complete from Main Camera.");
}

void DroneVisionSetup::AddAllFiltersToCamera() {
    Camera* cam = camera();
    if (!cam) {
        Log::warning("[DroneVisionSetup] No main camera found.");
        return;
    }
    GameObject& o = cam->gameObject();
    ensureOnCamera(grayScaleEffect, o);
    ensureOnCamera(glitch3Effect, o);
    ensureOnCamera(preFiltersEffect, o);
    ensureOnCamera(newPosterizeEffect, o);
    ensureOnCamera(thermalVisionEffect, o);
    ensureOnCamera(bluePrintEffect, o);
    ensureOnCamera(hsvEffect, o);
    ensureOnCamera(neonEffect, o);
    ensureOnCamera(thresholdEffect, o);
    ensureOnCamera(brightContrastSaturationEffect, o);
    // Profile values are written after the references were moved to the camera, so they land on
    // the camera's filters and not on the ones referenced before.
    if (profile) {
        ApplyProfileSettings();
        Log::info("[DroneVisionSetup] Profile settings applied: " + profile->name);
    }
    ApplyInitialFilterStates();
    Log::info("[DroneVisionSetup] All filter scripts added to Main Camera.");
}

// Works on the references as they stand: it neither searches the camera nor adds filters. Filter
// states go back to their starting values as well.
void DroneVisionSetup::ApplyProfileSettingsToExisting() {
    if (!profile) {
        Log::warning("[DroneVisionSetup] No profile assigned!");
        return;
    }
    ApplyProfileSettings();
    ApplyInitialFilterStates();
    Log::info("[DroneVisionSetup] Profile applied to existing filters: " + profile->name);
}

// Glitch and grayscale values are written here field by field; the other eight filters go to the
// profile in one call. No filter is switched on or off.
void DroneVisionSetup::ApplyProfileSettings() {
    if (!profile)
        return;
    // Written as they stand; the manager's own setters are the ones that clamp.
    if (glitch3Effect) {
        glitch3Effect->intensity = profile->glitchIntensity;
        glitch3Effect->noise = profile->glitchNoise;
    }
    if (grayScaleEffect)
        grayScaleEffect->fade = profile->grayScaleFade;
    profile->writeToEach(preFiltersEffect, newPosterizeEffect, thermalVisionEffect, bluePrintEffect,
                         hsvEffect, neonEffect, thresholdEffect, brightContrastSaturationEffect);
    Log::info("[DroneVisionSetup] Applied profile: " + profile->name);
}

// Glitch starts on, grayscale follows the profile and is off without one, and the eight mode
// filters start off. Only the referenced filters are touched; duplicates on the camera are left to
// ApplyStrictCameraFilterCleanup().
void DroneVisionSetup::ApplyInitialFilterStates() {
    setState(glitch3Effect, true);
    setState(grayScaleEffect, profile && profile->grayScaleEnabledByDefault);
    setState(preFiltersEffect, false);
    setState(newPosterizeEffect, false);
    setState(thermalVisionEffect, false);
    setState(bluePrintEffect, false);
    setState(hsvEffect, false);
    setState(neonEffect, false);
    setState(thresholdEffect, false);
    setState(brightContrastSaturationEffect, false);
}

void DroneVisionSetup::ApplyReferencesToManager() {
    // Covers a call made before awake() has run. A manager found earlier is kept, even if
    // targetManager has been changed since.
    if (!_visionManager)
        _visionManager = targetManager
                             ? targetManager
                             : Ref<DroneVisionManager>(getComponent<DroneVisionManager>());
    if (!_visionManager) {
        Log::warning("[DroneVisionSetup] No DroneVisionManager found.");
        return;
    }
    // Repeats the lookup so that this step also works when run by itself; references already found
    // are not searched for again.
    AutoWireSceneUiReferences();
    DroneVisionManager& m = *_visionManager;
    // Copied without a condition, unlike the references below, so it replaces the manager's own
    // setting each time.
    m.autoSetup = autoSetup;
    if (Camera* cam = camera())
        m.droneCamera = Ref<Camera>(cam);
    copyIfSet(m.glitch3Effect, glitch3Effect);
    copyIfSet(m.grayScaleEffect, grayScaleEffect);
    copyIfSet(m.preFiltersEffect, preFiltersEffect);
    copyIfSet(m.newPosterizeEffect, newPosterizeEffect);
    copyIfSet(m.thermalVisionEffect, thermalVisionEffect);
    copyIfSet(m.bluePrintEffect, bluePrintEffect);
    copyIfSet(m.hsvEffect, hsvEffect);
    copyIfSet(m.neonEffect, neonEffect);
    copyIfSet(m.thresholdEffect, thresholdEffect);
    copyIfSet(m.brightContrastSaturationEffect, brightContrastSaturationEffect);
    copyIfSet(m.visionPanel, visionPanel);
    copyIfSet(m.droneCanvas, droneCanvas);
    copyIfSet(m.openPanelButton, openPanelButton);
    copyIfSet(m.closePanelButton, closePanelButton);
}

void DroneVisionSetup::RegisterAllButtons() {
    if (!_visionManager)
        return;
    // The position in this array decides the mode: btnPreFilters at index 0 goes with mode 1, and
    // btnBrightContrastSaturation at index 7 with mode 8. Reordering the array or renumbering
    // VisionMode would tie buttons to the wrong modes.
    const Ref<Button>* buttons[] = {
        &btnPreFilters, &btnNewPosterize, &btnThermalVision, &btnBluePrint,
        &btnHSV,        &btnNeon,         &btnThreshold,     &btnBrightContrastSaturation};
    for (int m = 1; m <= 8; ++m)
        _visionManager->RegisterModeButton(static_cast<VisionMode>(m), buttons[m - 1]->get(),
                                           nullptr, nullptr);
}

// Goes through every filter of the ten kinds on the camera, not just the referenced ones. Glitch
// is the one kind that can stay on; grayscale goes off here whatever the profile's default is.
void DroneVisionSetup::ApplyStrictCameraFilterCleanup() {
    Camera* cam = camera();
    if (!cam)
        return;
    const GameObject& o = cam->gameObject();
    normalise(glitch3Effect, true, o);
    normalise(grayScaleEffect, false, o);
    normalise(preFiltersEffect, false, o);
    normalise(newPosterizeEffect, false, o);
    normalise(thermalVisionEffect, false, o);
    normalise(bluePrintEffect, false, o);
    normalise(hsvEffect, false, o);
    normalise(neonEffect, false, o);
    normalise(thresholdEffect, false, o);
    normalise(brightContrastSaturationEffect, false, o);
}

// References already set are kept, so repeated calls search only for what is still empty. The
// eight mode buttons are not looked up by name.
void DroneVisionSetup::AutoWireSceneUiReferences() {
    if (!visionPanel)
        visionPanel = Ref<CanvasGroup>(findNamed<CanvasGroup>(kPanelTerms));
    if (!droneCanvas)
        droneCanvas = Ref<Canvas>(findNamed<Canvas>(kCanvasTerms));
    if (!openPanelButton)
        openPanelButton = Ref<Button>(findNamed<Button>(kOpenTerms));
    if (!closePanelButton)
        closePanelButton = Ref<Button>(findNamed<Button>(kCloseTerms));
    // Second try, among the panel's children. It tests names alone, not loaded scenes or hide
    // flags, so it can accept a button that the first search passed over.
    if (visionPanel) {
        if (!openPanelButton)
            openPanelButton = Ref<Button>(findChildButton(visionPanel->gameObject(), kOpenTerms));
        if (!closePanelButton)
            closePanelButton = Ref<Button>(findChildButton(visionPanel->gameObject(), kCloseTerms));
    }
}

} // namespace kv
