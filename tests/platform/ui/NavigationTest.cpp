#include "UiFixture.h"

namespace kv::test {
namespace {

// Three buttons in a row on top and one below the middle; moving with keys the way a
// keyboard or gamepad player does.
class NavigationTest : public UiTest {
protected:
    void SetUp() override {
        GameObject* c = canvas();
        left = button(c, "Left", {-300, 100});
        middle = button(c, "Middle", {0, 100});
        right = button(c, "Right", {300, 100});
        below = button(c, "Below", {20, -150});
        world.runFrames(1);
    }

    // Presses and lifts the key; the name of the chosen control afterwards.
    std::string key(KeyCode code, bool shift = false) {
        if (shift)
            input.pressKey(KeyCode::LeftShift);
        input.pressKey(code);
        world.runFrames(1);
        input.releaseKey(code);
        if (shift)
            input.releaseKey(KeyCode::LeftShift);
        world.runFrames(1);
        GameObject* chosen = events.selectedGameObject();
        return chosen ? chosen->name() : "(none)";
    }

    Button *left = nullptr, *middle = nullptr, *right = nullptr, *below = nullptr;
};

TEST_F(NavigationTest, ArrowsGoToTheNearestControlThatWayAndTabGoesInReadingOrder) {
    EXPECT_EQ(key(KeyCode::DownArrow), "Left") << "the first key picks the first control";
    struct Step {
        KeyCode key;
        bool shift;
        const char* chosen;
    };
    const Step steps[] = {
        {KeyCode::RightArrow, false, "Middle"}, {KeyCode::RightArrow, false, "Right"},
        {KeyCode::RightArrow, false, "Right"}, // nothing further: it stays
        {KeyCode::DownArrow, false, "Below"},   {KeyCode::UpArrow, false, "Middle"},
        {KeyCode::Tab, false, "Right"},         {KeyCode::Tab, false, "Below"},
        {KeyCode::Tab, false, "Left"}, // wraps
        {KeyCode::Tab, true, "Below"},
    };
    for (const Step& s : steps)
        EXPECT_EQ(key(s.key, s.shift), s.chosen);

    key(KeyCode::Return);
    EXPECT_EQ(clicks["Below"], 1) << "Enter presses the chosen control";
}

TEST_F(NavigationTest, SkipsControlsThatCannotBeUsedAndATouchEndsTheChoice) {
    middle->setInteractable(false);
    below->gameObject().setActive(false);
    EXPECT_EQ(key(KeyCode::Tab), "Left");
    EXPECT_EQ(key(KeyCode::RightArrow), "Right");
    EXPECT_EQ(key(KeyCode::Tab), "Left");

    ASSERT_TRUE(driver.click("Right"));
    EXPECT_EQ(events.selectedGameObject(), nullptr);
    key(KeyCode::Return);
    EXPECT_EQ(clicks["Left"], 0) << "nothing chosen, nothing pressed";
    EXPECT_EQ(clicks["Right"], 1);

    left->setInteractable(false);
    events.setSelectedGameObject(&left->gameObject());
    key(KeyCode::Return);
    EXPECT_EQ(clicks["Left"], 0) << "a control that cannot be used is not pressed";
}

TEST_F(NavigationTest, ControlsBehindAnOpenPanelAreNotChosen) {
    // A popup on a canvas above covers the left half of the row; its own button is the only
    // thing a finger could press there.
    GameObject* popup = image(canvas("Popup", 1), "Backdrop", {-300, 0}, {700, 720});
    button(popup, "Ok", {0, -100});
    world.runFrames(1);
    EXPECT_EQ(key(KeyCode::Tab), "Right");
    EXPECT_EQ(key(KeyCode::Tab), "Ok") << "Left and Middle lie under the popup";
    EXPECT_EQ(key(KeyCode::Tab), "Right");

    popup->transform().parent()->gameObject().setActive(false);
    world.runFrames(1);
    EXPECT_EQ(key(KeyCode::Tab), "Below") << "closed, the row is back: Right, then Below";
    EXPECT_EQ(key(KeyCode::Tab), "Left");
}

} // namespace
} // namespace kv::test
