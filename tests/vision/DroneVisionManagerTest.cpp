/*
 * Runs the vision manager in a scene supplied by the shared fixture and checks its modes, base
 * layers, panel, keys and buttons. A test first puts its settings on the manager, then calls
 * start(), which leads to the first rebuild: that builds the mode table, resets the filters and
 * binds the panel buttons. After that the tests call the manager directly or feed key presses
 * through frames, and read back filter flags, events, the clock scale and the log. Order matters,
 * since the table holds what the manager referenced when it was built.
 */
#include "VisionFixture.h"

#include "platform/core/Time.h"
#include "platform/scene/Find.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::test {
namespace {

using Mode = VisionMode;

class DroneVisionManagerTest : public ::testing::Test, public VisionFixture {
protected:
    // Listens from this moment on, so a test calls it after the set-up changes whose events it
    // does not want in seen_.
    void record() {
        manager->OnVisionModeChanged.subscribe([this](Mode m) { seen_.push_back(m); });
    }
    // The first frame shows the key down and the second shows it up, so a later press() of the
    // same key starts from a released key.
    void press(KeyCode key) {
        input->pressKey(key);
        world.frame();
        input->releaseKey(key);
        world.frame();
    }
    std::vector<Mode> seen_;
};

TEST_F(DroneVisionManagerTest, RebuildSetsUpTheBaseLayersAndTurnsEveryModeOff) {
    // Switched on beforehand, so that the check below proves the rebuild turned it off rather than
    // finding it off from the start.
    manager->thermalVisionEffect->setEnabled(true);
    start();
    EXPECT_TRUE(manager->glitch3Effect->enabled());
    EXPECT_FALSE(manager->grayScaleEffect->enabled()) << "no profile asks for grayscale";
    EXPECT_FALSE(manager->thermalVisionEffect->enabled());
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::None);
    const auto modes = manager->GetAllVisionModes();
    ASSERT_EQ(modes.size(), 8u);
    // Other tests rely on the order of this table too: entry 2 is thermal and entry 5 is neon.
    EXPECT_EQ(modes[2].mode, Mode::ThermalVision);
    EXPECT_EQ(modes[2].displayName, "THERMAL");
    EXPECT_EQ(modes[7].displayName, "B.C.S.");
    EXPECT_EQ(modes[2].filterComponent.get(), manager->thermalVisionEffect.get());
    EXPECT_EQ(manager->visionPanel->alpha(), 0.0f) << "the panel starts hidden";
    for (const char* line : {"[DroneVision] MANUAL SETUP MODE: Referencing existing effects...",
                             "[DroneVision] Glitch3 enabled (always ON)",
                             "[DroneVision] GrayScale disabled by default"})
        EXPECT_TRUE(log->contains(line)) << line;
}

TEST_F(DroneVisionManagerTest, GrayscaleIsOnOnlyWhileNoModeIsActive) {
    manager->profile = profileWith(true);
    start();
    EXPECT_TRUE(manager->grayScaleEffect->enabled());
    EXPECT_TRUE(log->contains("[DroneVision] GrayScale enabled by default"));
    manager->ActivateVisionMode(Mode::ThermalVision);
    EXPECT_FALSE(manager->grayScaleEffect->enabled());
    EXPECT_TRUE(manager->thermalVisionEffect->enabled());
    // Toggling the mode that is already active amounts to switching to None, which brings the
    // grayscale layer back.
    manager->ToggleVisionMode(Mode::ThermalVision);
    EXPECT_TRUE(manager->grayScaleEffect->enabled());
    EXPECT_FALSE(manager->thermalVisionEffect->enabled());
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::None);
}

TEST_F(DroneVisionManagerTest, ModeChangesRaiseOneEventWithTheNewMode) {
    start();
    manager->ActivateVisionMode(Mode::Neon);
    // Neon is active before recording begins, so seen_ shows just the switch to HSV: one event,
    // with no None in between for Neon going off.
    record();
    manager->ToggleVisionMode(Mode::HSV);
    EXPECT_FALSE(manager->neonEffect->enabled());
    EXPECT_TRUE(manager->hsvEffect->enabled());
    EXPECT_TRUE(manager->IsModeActive(Mode::HSV));
    EXPECT_FALSE(manager->IsModeActive(Mode::Neon));
    EXPECT_EQ(seen_, (std::vector<Mode>{Mode::HSV}));

    seen_.clear();
    // Both calls raise None, the second although nothing is active by then, so listeners must
    // accept a repeated value.
    manager->ResetAllModes();
    manager->ActivateVisionMode(Mode::None);
    EXPECT_EQ(seen_, (std::vector<Mode>{Mode::None, Mode::None}));
    // None counts as the lack of a mode: it is the current value here, yet IsModeActive answers
    // false.
    EXPECT_FALSE(manager->IsModeActive(Mode::None));

    seen_.clear();
    manager->ActivateVisionMode(Mode::Threshold);
    // A repeated activation raises its event again, which makes two Threshold entries; the toggle
    // of 42 below adds no third.
    manager->ActivateVisionMode(Mode::Threshold);
    EXPECT_TRUE(manager->thresholdEffect->enabled()) << "activating the active mode keeps it on";
    manager->ToggleVisionMode(static_cast<Mode>(42));
    EXPECT_EQ(seen_, (std::vector<Mode>{Mode::Threshold, Mode::Threshold}))
        << "a mode outside the table raises nothing";
}

TEST_F(DroneVisionManagerTest, BaseLayerSettersClampToZeroAndOne) {
    start();
    // 1.7 is cut to 1 and -0.2 is raised to 0, while 0.4 lies inside the range and passes
    // unchanged.
    manager->SetGlitchIntensity(1.7f);
    manager->SetGlitchNoise(0.4f);
    manager->SetGrayScaleFade(-0.2f);
    EXPECT_EQ(manager->glitch3Effect->intensity, 1.0f);
    EXPECT_EQ(manager->glitch3Effect->noise, 0.4f);
    EXPECT_EQ(manager->grayScaleEffect->fade, 0.0f);
}

TEST_F(DroneVisionManagerTest, TheProfileSetsKeysAndFiltersWhenAskedTo) {
    auto profile = profileWith(false);
    profile->panelToggleKey = KeyCode::P;
    profile->allowEscToClose = false;
    profile->glitchIntensity = 3.0f;
    profile->thermalCurve = 0.7f;
    profile->preFiltersChoice = ColorPreset::Matrix;
    manager->profile = profile;
    // The profile and this flag have to be in place before start(), which applies the values: an
    // intensity of 3 arrives at the filter as 1.
    manager->useProfileSettings = true;
    start();
    EXPECT_EQ(manager->panelToggleKey, KeyCode::P);
    EXPECT_FALSE(manager->allowEscToClose);
    EXPECT_EQ(manager->glitch3Effect->intensity, 1.0f) << "clamped";
    EXPECT_EQ(manager->thermalVisionEffect->curve, 0.7f);
    EXPECT_EQ(manager->preFiltersEffect->loadedPreset(), ColorPreset::Matrix) << "reloaded";

    press(KeyCode::V);
    EXPECT_FALSE(manager->IsPanelOpen()) << "the profile's key replaced V";
    press(KeyCode::P);
    EXPECT_TRUE(manager->IsPanelOpen());
    press(KeyCode::Escape);
    EXPECT_TRUE(manager->IsPanelOpen()) << "Escape is not allowed by the profile";
}

TEST_F(DroneVisionManagerTest, ThePanelStopsTheClockAndRestoresIt) {
    start();
    std::vector<bool> states;
    manager->OnPanelStateChanged.subscribe([&](bool open) { states.push_back(open); });
    // Half speed instead of 1, so that giving back the saved scale can be told from simply
    // resetting the clock to normal.
    Time::setTimeScale(0.5f);
    manager->OpenPanel();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(manager->visionPanel->alpha(), 1.0f);
    EXPECT_TRUE(manager->visionPanel->interactable());
    // Had this second open saved the scale again, it would have stored 0, and closing would leave
    // the game frozen. It raises no event either: the list below holds a single true.
    manager->OpenPanel();
    manager->ClosePanel();
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the second open did not save the stopped clock";
    EXPECT_FALSE(manager->visionPanel->blocksRaycasts());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // The keys work with the clock stopped; Escape only closes.
    Time::setTimeScale(1.0f);
    press(KeyCode::V);
    EXPECT_TRUE(manager->IsPanelOpen());
    press(KeyCode::Escape);
    EXPECT_FALSE(manager->IsPanelOpen());
    // Escape on a closed panel must not open it, as the toggle key would, and must leave the
    // running clock alone.
    press(KeyCode::Escape);
    EXPECT_FALSE(manager->IsPanelOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // The buttons are bound by the rebuild.
    manager->openPanelButton->onClick().invoke();
    EXPECT_TRUE(manager->IsPanelOpen());
    manager->closePanelButton->onClick().invoke();
    EXPECT_FALSE(manager->IsPanelOpen());
}

TEST_F(DroneVisionManagerTest, ARebuildWithThePanelOpenClosesItAndGivesTheClockBack) {
    start();
    std::vector<bool> states;
    manager->OnPanelStateChanged.subscribe([&](bool open) { states.push_back(open); });
    Time::setTimeScale(0.5f);
    manager->OpenPanel();
    // The rebuild has the effect of ClosePanel: the saved 0.5 comes back and listeners are told
    // false. Otherwise the clock would stay at 0 with the panel gone.
    manager->RebuildVisionSystem();
    EXPECT_FALSE(manager->IsPanelOpen());
    EXPECT_EQ(manager->visionPanel->alpha(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // The button has been through two rebuilds by now, yet one click leaves the panel open and
    // adds one true to the list.
    manager->openPanelButton->onClick().invoke();
    EXPECT_TRUE(manager->IsPanelOpen()) << "the open button works again";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    manager->ClosePanel();
    manager->RebuildVisionSystem(); // closed: the clock is left alone
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // Two pairs of open and close. The last rebuild found the panel closed and so added no further
    // false.
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DroneVisionManagerTest, ModeButtonsToggleTheirModeOnceTheTableExists) {
    auto* button = GameObject::create("Btn")->addComponent<Button>();
    auto* icon = button->gameObject().addComponent<Image>();
    // Registering needs the mode table, which the first rebuild creates. This early call binds no
    // listener, so the button has to be registered again after start().
    manager->RegisterModeButton(Mode::Neon, button, icon, nullptr);
    EXPECT_EQ(button->onClick().listenerCount(), 0u) << "before the first rebuild";
    start();
    manager->RegisterModeButton(Mode::Neon, button, icon, nullptr);
    // With two listeners on the button, one click would toggle Neon on and off again and leave
    // None.
    button->onClick().invoke();
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::Neon);
    EXPECT_EQ(icon->color(), (Color{0.2f, 0.8f, 1.0f, 1.0f}));
    button->onClick().invoke();
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::None);
    EXPECT_EQ(icon->color(), (Color{0.4f, 0.4f, 0.4f, 1.0f}));
}

TEST_F(DroneVisionManagerTest, AutoSetupAddsTheMissingFiltersAndTheNextRebuildUsesThem) {
    // Auto setup goes by the manager's empty reference, not by what the camera carries: the old
    // neon filter stays there, and the count still rises by one.
    manager->neonEffect = Ref<NeonEdgeFilter>();
    manager->droneCamera = Ref<Camera>();
    manager->autoSetup = true;
    const auto before = camera->gameObject().getComponents<NeonEdgeFilter>().size();
    start();
    EXPECT_EQ(camera->gameObject().getComponents<NeonEdgeFilter>().size(), before + 1);
    EXPECT_EQ(manager->droneCamera.get(), camera);
    EXPECT_TRUE(log->contains("[DroneVision] AUTO SETUP MODE: Adding effects to camera..."));
    EXPECT_TRUE(log->contains("[DroneVision] Auto setup complete."));
    EXPECT_FALSE(manager->GetAllVisionModes()[5].filterComponent) << "built before the add";
    // Entry 5 keeps the empty reference it was built with until this rebuild reads the new one.
    manager->RebuildVisionSystem();
    EXPECT_EQ(manager->GetAllVisionModes()[5].filterComponent.get(), manager->neonEffect.get());
}

TEST_F(DroneVisionManagerTest, WithoutCameraOrBaseFiltersItSaysSoAndModesStillSwitch) {
    world.destroy(camera->gameObject());
    world.frame();
    manager->glitch3Effect = Ref<GlitchFilter>();
    start();
    EXPECT_TRUE(log->contains("[DroneVision] No camera found! Cannot initialize effects."));
    // With a camera in the scene again the rebuild gets past its first check and goes on to report
    // the empty glitch reference.
    GameObject::create("Other")->addComponent<Camera>();
    manager->RebuildVisionSystem();
    EXPECT_TRUE(log->contains("[DroneVision] Glitch3 NOT FOUND on camera!"));
    manager->ToggleVisionMode(Mode::HSV);
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::HSV);
}

TEST_F(DroneVisionManagerTest, ASecondManagerDestroysItsOwnObject) {
    start();
    EXPECT_EQ(DroneVisionManager::Instance(), manager);
    GameObject* second = GameObject::create("Second Vision");
    second->addComponent<DroneVisionManager>();
    // The duplicate removes its whole object, not just its component, and the first manager
    // remains the instance.
    world.frame();
    EXPECT_EQ(Find::objectNamed("Second Vision"), nullptr);
    EXPECT_EQ(DroneVisionManager::Instance(), manager);
    EXPECT_EQ(manager->openPanelButtonObject(), &manager->openPanelButton->gameObject());
}

} // namespace
} // namespace kv::test
