/*
 * Checks the set-up component that finds the camera, panel, buttons and filters of a scene and
 * hands them to the vision manager. Panel and buttons are matched by normalised names; filters are
 * found on the camera or added to it, and the manager is then rebuilt from the references it was
 * given. Further tests cover duplicate filters, scenes with parts missing, the time counter of the
 * mobile glitch filter, and profiles read from JSON files into the shared asset store.
 */
#include "VisionFixture.h"

#include "platform/core/Assets.h"
#include "platform/core/Time.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/scene/ContentFolder.h"
#include "vision/DroneVisionSetup.h"
#include "vision/MobileGlitchFilter.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using Mode = VisionMode;

// A scene with a camera, a panel and buttons found by name, and a set-up component beside a
// manager that references nothing.
class DroneVisionSetupTest : public ::testing::Test {
protected:
    // The object names mix dashes, underscores, capitals and a clone suffix, so an exact
    // comparison with a plain search name would miss them.
    DroneVisionSetupTest() : world(std::make_unique<SimulatedClock>(60.0)) {
        GameObject* eye = GameObject::create("Main Camera");
        eye->setTag("MainCamera");
        camera = eye->addComponent<Camera>();
        GameObject* panel = GameObject::create("Vision-Panel (Clone)");
        panel->addComponent<CanvasGroup>();
        closeButton = GameObject::create("Btn_RESUME")->addComponent<Button>();
        closeButton->transform().setParent(&panel->transform());
        openButton = GameObject::create("NightVision_Button")->addComponent<Button>();
        // The panel is off, and its close button with it, so the set-up has to search inactive
        // objects as well.
        panel->setActive(false);
        rig = GameObject::create("Drone Vision");
        // Inactive before its components are added, so that a test can fill in their fields and
        // then start both by switching the rig on.
        rig->setActive(false);
        setup = rig->addComponent<DroneVisionSetup>();
        manager = rig->addComponent<DroneVisionManager>();
    }

    // Declared before the world and so destroyed after it: messages logged while the scene is torn
    // down still have a sink.
    CaptureLogSink::Scope log;
    World world;
    // These pointers are borrowed from the scene. A test that destroys the object behind one must
    // not use the pointer afterwards.
    Camera* camera = nullptr;
    Button* openButton = nullptr;
    Button* closeButton = nullptr;
    GameObject* rig = nullptr;
    DroneVisionSetup* setup = nullptr;
    DroneVisionManager* manager = nullptr;
};

TEST(DroneVisionSetupNames, MatchAfterNormalising) {
    struct Case {
        const char* name;
        bool matches;
    };
    // A name matches when its normalised form contains a normalised search term: Btn_RESUME
    // becomes btnresume, which holds resume. It does not work the other way round, so closevision
    // is too short for closevisionpanel. Names that normalise to nothing, such as two underscores,
    // match nothing.
    const Case cases[] = {{"Close_Vision_Panel_Button", true},
                          {"Btn_ClosePanel", true},
                          {"Btn_RESUME", true},
                          {"close vision", false},
                          {"", false},
                          {"__", false}};
    for (const Case& c : cases)
        EXPECT_EQ(
            DroneVisionSetup::NameMatches(c.name, {"Close Vision Panel", "ClosePanel", "Resume"}),
            c.matches)
            << c.name;
    EXPECT_EQ(DroneVisionSetup::Normalize("Vision-Panel (Clone)"), "visionpanelclone");
}

TEST_F(DroneVisionSetupTest, FullSetupAddsFiltersWiresTheSceneAndRebuildsTheManager) {
    setup->profile = profileWith(true);
    manager->profile = setup->profile; // the manager's own profile decides the grayscale layer
    setup->btnThermalVision = Ref<Button>(GameObject::create("Thermal")->addComponent<Button>());
    rig->setActive(true);
    // No frame runs in this test, so the search, the adding of filters and the rebuild are
    // finished when this call returns.
    setup->FullSceneSetupStrict();
    ASSERT_TRUE(manager->visionPanel) << "an inactive panel named Vision-Panel (Clone)";
    EXPECT_EQ(manager->visionPanel->gameObject().name(), "Vision-Panel (Clone)");
    EXPECT_EQ(manager->closePanelButton.get(), closeButton) << "Btn_RESUME";
    EXPECT_EQ(manager->openPanelButton.get(), openButton);
    // Ten is one filter for each of the eight modes plus the glitch and grayscale base layers.
    EXPECT_EQ(camera->gameObject().getComponents<ImageFilter>().size(), 10u);
    EXPECT_EQ(manager->thermalVisionEffect.get(), setup->thermalVisionEffect.get());
    EXPECT_TRUE(manager->glitch3Effect->enabled());
    EXPECT_TRUE(manager->grayScaleEffect->enabled()) << "the profile asks for grayscale";
    // This entry is filled only if the rebuild comes after the wiring; in the other order it would
    // still be empty.
    EXPECT_EQ(manager->GetAllVisionModes()[2].filterComponent.get(),
              manager->thermalVisionEffect.get());
    for (const char* line : {"[DroneVisionSetup] Applied profile: TestProfile",
                             "[DroneVisionSetup] Profile settings applied: TestProfile",
                             "[DroneVisionSetup] All filter scripts added to Main Camera.",
                             "[DroneVisionSetup] Auto-setup complete from Main Camera."})
        EXPECT_TRUE(log->contains(line)) << line;

    // Run again: nothing is added twice.
    setup->AddAllFiltersToCamera();
    EXPECT_EQ(camera->gameObject().getComponents<ImageFilter>().size(), 10u);
}

TEST_F(DroneVisionSetupTest, StartUpWiresTheManagerWhenAskedTo) {
    // The flag and both filters have to be there before the rig is switched on, because the set-up
    // runs by the end of the next frame. It takes the filters already on the camera instead of
    // adding its own.
    setup->runSetupOnPlay = true;
    auto* glitch = camera->gameObject().addComponent<GlitchFilter>();
    auto* neon = camera->gameObject().addComponent<NeonEdgeFilter>();
    rig->setActive(true);
    world.frame();
    EXPECT_EQ(manager->glitch3Effect.get(), glitch);
    EXPECT_EQ(manager->neonEffect.get(), neon);
    EXPECT_EQ(manager->droneCamera.get(), camera);
    manager->ActivateVisionMode(Mode::Neon);
    EXPECT_TRUE(neon->enabled());
}

TEST_F(DroneVisionSetupTest, CleanUpKeepsOneFilterOfAKindOn) {
    GameObject& eye = camera->gameObject();
    auto* first = eye.addComponent<GlitchFilter>();
    auto* second = eye.addComponent<GlitchFilter>();
    // The reference on the set-up component decides which filter of a kind stays on, not the order
    // on the camera: here the second is kept.
    setup->glitch3Effect = Ref<GlitchFilter>(second);
    setup->ApplyStrictCameraFilterCleanup();
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->enabled());
    // With no reference there is nothing to keep, so both go off.
    setup->glitch3Effect = Ref<GlitchFilter>();
    setup->ApplyStrictCameraFilterCleanup();
    EXPECT_FALSE(first->enabled());
    EXPECT_FALSE(second->enabled());
}

TEST_F(DroneVisionSetupTest, StepsWithoutWhatTheyNeedWarnAndChangeNothing) {
    auto* threshold = camera->gameObject().addComponent<ThresholdFilter>();
    // 0.9 serves as a marker: if it is still there afterwards, the missing profile left the filter
    // alone.
    threshold->threshold = 0.9f;
    setup->thresholdEffect = Ref<ThresholdFilter>(threshold);
    setup->ApplyProfileSettingsToExisting();
    EXPECT_TRUE(log->contains("[DroneVisionSetup] No profile assigned!"));
    EXPECT_EQ(threshold->threshold, 0.9f);

    world.destroy(camera->gameObject());
    world.frame();
    // Both calls return with a warning of their own when there is no camera, instead of failing on
    // the empty reference.
    setup->AutoSetupFromCamera();
    setup->FullSceneSetupStrict();
    EXPECT_TRUE(log->contains("[DroneVisionSetup] No main camera found."));
    EXPECT_TRUE(log->contains("[DroneVisionSetup] No camera found for full setup."));

    // Only the manager component goes. The rig and the set-up component stay, so the call below
    // still has an object to run on.
    world.destroy(*manager);
    world.frame();
    setup->ApplyReferencesToManager();
    EXPECT_TRUE(log->contains("[DroneVisionSetup] No DroneVisionManager found."));
}

TEST_F(DroneVisionSetupTest, TheGameGlitchFilterWrapsItsTimeAtOneHundred) {
    // The filter finds its shader by name, so the shader has to be registered before the
    // component's first frame.
    Shader::add(MobileGlitchFilter::kShaderName);
    auto* glitch = camera->gameObject().addComponent<MobileGlitchFilter>();
    world.frame();
    ASSERT_TRUE(glitch->SCShader);
    RenderTexture source(4, 4), destination(4, 4);
    // At 60 frames per second one step is about 0.0167, so 99.99 would become about 100.007. The
    // counter restarts at exactly 0, dropping the excess, and the next render adds a full step
    // again.
    glitch->TimeX = 99.99f;
    glitch->onRenderImage(source, destination);
    EXPECT_EQ(glitch->TimeX, 0.0f) << "the frame that would pass 100";
    glitch->onRenderImage(source, destination);
    EXPECT_NEAR(glitch->TimeX, Time::deltaTime(), 1e-6f);
    ASSERT_TRUE(glitch->SCMaterial);
    EXPECT_EQ(glitch->SCMaterial->getFloat("_Glitch"), 0.5f);
    glitch->setEnabled(false);
    EXPECT_FALSE(glitch->SCMaterial) << "the material goes with the filter";
}

TEST(DroneVisionProfileFiles, AreReadByNameAndBadOnesNamed) {
    CaptureLogSink::Scope log;
    ContentFolder content;
    // The key is written in lower case and still maps to KeyCode::N. posterizeColors is not given
    // at all.
    content.write("vision/Night.json",
                  R"({"panelToggleKey": "n", "preFiltersChoice": "Night", "threshold": 0.6,
                      "grayScaleEnabledByDefault": true})");
    // One misspelt field rejects the whole file: no Broken asset exists afterwards, and the log
    // names the file, the field and a likely correct spelling.
    content.write("vision/Broken.json", R"({"thresold": 0.6})");
    DroneVisionProfile::loadFolder(content.path());
    auto night = Assets::find<DroneVisionProfile>("Night");
    ASSERT_TRUE(night);
    EXPECT_EQ(night->panelToggleKey, KeyCode::N);
    EXPECT_EQ(night->preFiltersChoice, ColorPreset::Night);
    EXPECT_EQ(night->threshold, 0.6f);
    EXPECT_EQ(night->posterizeColors, 11.0f) << "a field left out keeps the new-asset value";
    EXPECT_FALSE(Assets::find<DroneVisionProfile>("Broken"));
    EXPECT_TRUE(
        log->contains("vision/Broken.json: /thresold: unknown record field 'thresold' (did you "
                      "mean 'threshold'?)"));
    // The asset store is shared by the whole process, so the profile is taken out again to keep
    // later tests from finding it.
    Assets::remove<DroneVisionProfile>("Night");
}

} // namespace
} // namespace kv::test
