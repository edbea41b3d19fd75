/*
 * Builds a small scene for tests of the drone vision manager and makes profiles to feed it. The
 * constructor wires the objects while the manager's object is inactive, so a test can still change
 * fields or assign a profile; start() then activates that object and advances the world by one
 * frame. Tests reach the scene through the raw pointers the fixture exposes, and these are set
 * once, in the constructor.
 */
#pragma once

#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "vision/DroneVisionManager.h"

#include <memory>

namespace kv::test {

// A world with a main camera and a vision manager on an object of its own, every filter kind
// on the camera and referenced by the manager, and a panel with its open and close buttons.
// Nothing has started yet: call start() after changing fields.
class VisionFixture {
public:
    VisionFixture() : world(std::make_unique<SimulatedClock>(60.0)) {
        input = &InputSystem::ensure(world);
        GameObject* eye = GameObject::create("Main Camera");
        eye->setTag("MainCamera");
        camera = eye->addComponent<Camera>();
        managerObject = GameObject::create("Drone Vision");
        // Deactivated before the manager is added, so the component doesn't wake while its
        // references below are still unset. Adding it to an active object could let it run against
        // empty fields.
        managerObject->setActive(false);
        manager = managerObject->addComponent<DroneVisionManager>();
        DroneVisionManager& m = *manager;
        m.glitch3Effect = Ref<GlitchFilter>(eye->addComponent<GlitchFilter>());
        m.grayScaleEffect = Ref<GrayscaleFilter>(eye->addComponent<GrayscaleFilter>());
        m.preFiltersEffect = Ref<ColorPresetFilter>(eye->addComponent<ColorPresetFilter>());
        m.newPosterizeEffect = Ref<PosterizeFilter>(eye->addComponent<PosterizeFilter>());
        m.thermalVisionEffect = Ref<ThermalVisionFilter>(eye->addComponent<ThermalVisionFilter>());
        m.bluePrintEffect = Ref<BlueprintFilter>(eye->addComponent<BlueprintFilter>());
        m.hsvEffect = Ref<HueSaturationValueFilter>(eye->addComponent<HueSaturationValueFilter>());
        m.neonEffect = Ref<NeonEdgeFilter>(eye->addComponent<NeonEdgeFilter>());
        m.thresholdEffect = Ref<ThresholdFilter>(eye->addComponent<ThresholdFilter>());
        m.brightContrastSaturationEffect = Ref<BrightnessContrastSaturationFilter>(
            eye->addComponent<BrightnessContrastSaturationFilter>());
        GameObject* canvas = GameObject::create("DroneCanvas");
        m.droneCanvas = Ref<Canvas>(canvas->addComponent<Canvas>());
        GameObject* panel = GameObject::create("Vision Panel");
        panel->transform().setParent(&canvas->transform());
        m.visionPanel = Ref<CanvasGroup>(panel->addComponent<CanvasGroup>());
        // The toggle gets no parent, so it stays outside the panel's group, while the close button
        // below is a child of the panel.
        m.openPanelButton =
            Ref<Button>(GameObject::create("Vision Toggle")->addComponent<Button>());
        GameObject* close = GameObject::create("Close Vision Panel");
        close->transform().setParent(&panel->transform());
        m.closePanelButton = Ref<Button>(close->addComponent<Button>());
    }

    // Wakes the manager's object and runs one frame (its start rebuilds the stack).
    void start() {
        // Activation must precede the frame, since the manager's start runs within that frame.
        // Fields set after this call come too late for that first rebuild.
        managerObject->setActive(true);
        world.frame();
    }

    // Declared before the world, so it is constructed first and destroyed last, and its scope
    // spans the world's setup and teardown. Swapping the two would shorten that span.
    CaptureLogSink::Scope log;
    World world;
    // These pointers are non-owning: the fixture never deletes them, and tests shouldn't keep them
    // beyond its lifetime.
    InputSystem* input = nullptr;
    Camera* camera = nullptr;
    GameObject* managerObject = nullptr;
    DroneVisionManager* manager = nullptr;
};

// Sets just the name and the grayscale default, leaving the other fields as the profile type
// initialises them. Each call returns a separate profile, so changing one doesn't affect another,
// and the caller must assign it to the manager.
inline std::shared_ptr<DroneVisionProfile> profileWith(bool grayByDefault) {
    auto p = std::make_shared<DroneVisionProfile>();
    p->name = "TestProfile";
    p->grayScaleEnabledByDefault = grayByDefault;
    return p;
}

} // namespace kv::test
