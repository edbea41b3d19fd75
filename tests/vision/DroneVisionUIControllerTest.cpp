/*
 * Checks the controller of the mode buttons together with the vision manager and the performance
 * manager, all on one object. A click goes to the controller, which consults the performance
 * manager about the tier and then either switches the mode through the manager or shows a warning
 * that runs on real time. Changes of mode or tier made elsewhere come back to the controller,
 * which redraws labels and colours and ends a mode that is no longer allowed.
 */
#include "VisionFixture.h"

#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vision/DroneVisionPerformanceManager.h"
#include "vision/DroneVisionUIController.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using Tier = DroneVisionQualityTier;
using Mode = VisionMode;
using Mapping = DroneVisionUIController::VisionButtonMapping;

class DroneVisionUIControllerTest : public ::testing::Test, public VisionFixture {
protected:
    void SetUp() override {
        perf = managerObject->addComponent<DroneVisionPerformanceManager>();
        perf->forceQualityTier = true;
        // Low has a cost limit of 5, which splits the buttons below: PreFilters and HSV are
        // allowed, while ThermalVision with its cost of 10 is blocked.
        perf->currentTier = Tier::Low;
        ui = managerObject->addComponent<DroneVisionUIController>();
        // This order fixes the indexes that the tests pass to click() and button(): 0 is
        // PreFilters, 1 ThermalVision and 2 HSV.
        for (Mode m : {Mode::PreFilters, Mode::ThermalVision, Mode::HSV}) {
            GameObject* b = GameObject::create("Btn " + visionModeName(m));
            Mapping mapping;
            mapping.mode = m;
            mapping.button = Ref<Button>(b->addComponent<Button>());
            mapping.iconImage = Ref<Image>(b->addComponent<Image>());
            GameObject* bg = GameObject::create("Bg");
            mapping.backgroundImage = Ref<Image>(bg->addComponent<Image>());
            GameObject* label = GameObject::create("Label");
            mapping.buttonLabel = Ref<Text>(label->addComponent<Text>());
            ui->buttonMappings.push_back(mapping);
        }
        GameObject* warning = GameObject::create("Warning");
        warning->addComponent<RectTransform>();
        ui->qualityWarningText = Ref<Text>(warning->addComponent<Text>());
        // Hidden at first, so that a warning seen later must have been shown by the controller.
        warning->setActive(false);
    }
    // The reference points into the vector, so it must not be kept across RegisterButton, which
    // adds an element and may move the others.
    const Mapping& button(std::size_t i) const { return ui->buttonMappings[i]; }
    // Calls the listeners directly, with no input or frame, so the result can be checked at once.
    void click(std::size_t i) { button(i).button->onClick().invoke(); }

    DroneVisionPerformanceManager* perf = nullptr;
    DroneVisionUIController* ui = nullptr;
};

constexpr Color kActive{0.2f, 0.8f, 1.0f, 1.0f};
constexpr Color kTransparent{0, 0, 0, 0};

TEST_F(DroneVisionUIControllerTest, BlockedModesAreGreyedAndRelabelled) {
    start();
    // The buttons are drawn during start(), before any click: the blocked one gets a second line
    // and grey text, and just two of the three count as available.
    EXPECT_EQ(button(1).buttonLabel->text(), "ThermalVision\n[LOW QUAL]");
    EXPECT_EQ(button(1).buttonLabel->color(), (Color{0.6f, 0.6f, 0.6f, 1.0f}));
    EXPECT_EQ(button(1).iconImage->color(), (Color{0.2f, 0.2f, 0.2f, 0.5f}));
    EXPECT_EQ(button(0).buttonLabel->text(), "PreFilters");
    EXPECT_EQ(button(0).buttonLabel->color(), Color::white());
    EXPECT_EQ(button(0).iconImage->color(), (Color{0.4f, 0.4f, 0.4f, 1.0f}));
    EXPECT_EQ(ui->GetAvailableButtons().size(), 2u);
}

TEST_F(DroneVisionUIControllerTest, TappingABlockedModeShowsAShakingWarningForTwoRealSeconds) {
    start();
    manager->OpenPanel(); // the game clock is at 0 from here on
    // Taken before the click, since the shake moves the text away from this place and has to bring
    // it back.
    const Vector3 home = ui->qualityWarningText->transform().localPosition();
    click(1);
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::None) << "the mode stays as it was";
    const Text& warning = *ui->qualityWarningText;
    EXPECT_EQ(warning.text(),
              "'ThermalVision' blocked\nCost: 10 | Tier: Low\nUse lower-tier effect");
    EXPECT_EQ(warning.color(), (Color{1.0f, 0.5f, 0.2f, 1.0f}));
    EXPECT_TRUE(warning.gameObject().activeSelf());
    world.frame();
    EXPECT_NE(warning.transform().localPosition(), home) << "it shakes with the clock stopped";
    // Thirty more frames outlast the shake but not the warning; the hundred after them carry the
    // total past two seconds.
    for (int i = 0; i < 30; ++i)
        world.frame();
    EXPECT_EQ(warning.transform().localPosition(), home) << "the shake ends at its place";
    EXPECT_TRUE(warning.gameObject().activeSelf());
    for (int i = 0; i < 100; ++i)
        world.frame();
    EXPECT_FALSE(warning.gameObject().activeSelf()) << "gone after two real seconds";
    // The warning has timed out while the clock stayed stopped, so its timer cannot depend on
    // scaled time.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(DroneVisionUIControllerTest, TappingTheActiveModeTurnsEveryModeOff) {
    start();
    click(2);
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::HSV);
    EXPECT_EQ(button(2).backgroundImage->color(), kActive);
    EXPECT_EQ(button(2).buttonLabel->color(), kActive);
    EXPECT_EQ(button(0).backgroundImage->color(), kTransparent);
    // Clicking the button of the active mode leads to None instead of choosing the mode again, and
    // the highlight is cleared on all the buttons.
    click(2);
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::None);
    for (const Mapping& m : ui->buttonMappings)
        EXPECT_EQ(m.backgroundImage->color(), kTransparent);

    // A mode change from elsewhere redraws too.
    manager->ActivateVisionMode(Mode::PreFilters);
    // No frame or click lies between, so the redraw happens within the manager's call.
    EXPECT_EQ(button(0).backgroundImage->color(), kActive);
}

TEST_F(DroneVisionUIControllerTest, AFallToUltraLowEndsAModeItNoLongerAllows) {
    start();
    click(2);
    // HSV fits under Low but not under UltraLow, so the change of tier has to end the running
    // mode. Everything below is checked without a frame in between.
    perf->SetQualityTier(Tier::UltraLow); // announced to the panel
    EXPECT_TRUE(log->contains("[DroneVisionUI] 'HSV' no longer allowed on tier 'Ultra Low "
                              "(Battery Saver)'. Deactivating."));
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::None);
    // The three effects are None, BrightContrastSaturation and Threshold, so None is included in
    // the count.
    EXPECT_EQ(ui->qualityWarningText->text(),
              "Quality: Ultra Low (Battery Saver)\n3 effects available");
    EXPECT_EQ(ui->qualityWarningText->color(), Color::white());
    // No frame has run since the message appeared, so its full 3 s are left, one second more than
    // a blocked tap gets.
    EXPECT_FLOAT_EQ(ui->warningTimeLeft(), 3.0f);
    EXPECT_EQ(button(2).buttonLabel->text(), "HSV\n[LOW QUAL]");
    EXPECT_TRUE(ui->ShouldUseMobileVersion(Mode::HSV));
    // HSV is its own equivalent: the answer above asks for a mobile version, but the mode stays
    // the same.
    EXPECT_EQ(ui->GetMobileEquivalent(Mode::HSV), Mode::HSV);
}

TEST_F(DroneVisionUIControllerTest, WithoutPerformanceManagerEveryModeIsAllowed) {
    // Removed before start(), so the controller has no tier to consult and lets even the mode with
    // cost 10 through. perf must not be used after this.
    world.destroy(*perf);
    world.frame();
    start();
    click(1);
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::ThermalVision);
    EXPECT_FALSE(ui->qualityWarningText->gameObject().activeSelf());
    // A button registered later is bound and drawn at once.
    Mapping late;
    // Icon and background are left empty, so drawing has to cope with a mapping that carries only
    // a button and a label.
    late.mode = Mode::Neon;
    late.button = Ref<Button>(GameObject::create("Btn Neon")->addComponent<Button>());
    late.buttonLabel = Ref<Text>(GameObject::create("Neon Label")->addComponent<Text>());
    ui->RegisterButton(late);
    EXPECT_EQ(ui->buttonMappings.back().buttonLabel->text(), "Neon");
    ui->buttonMappings.back().button->onClick().invoke();
    EXPECT_EQ(manager->GetCurrentActiveMode(), Mode::Neon);
}

} // namespace
} // namespace kv::test
