/*
 * Checks how a finger on the screen moves the drone's view: TouchScreenVal turns touch movement
 * into a pan vector, and SmoothMouseLook carries the rig towards its bounds and its height. The
 * screen is fixed at 1280 x 720, so pixel positions can be set against fractions of its width.
 * Touches are read while a frame runs, so each test changes `input` first, then runs a frame, then
 * checks. The flag SmoothMouseLook::start is static and outlives a rig, so a test that depends on
 * it sets it itself.
 */
#include "CombatFixture.h"

#include "combat/SmoothMouseLook.h"
#include "combat/TouchScreenVal.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace kv::test {

// Runs a check inside the frame's per-frame calls, where touches are read.
class RigProbe : public Behaviour {
    KV_COMPONENT(RigProbe, Behaviour)

public:
    std::function<void()> onUpdate;
    void update() override {
        if (onUpdate)
            onUpdate();
    }
};

KV_REGISTER(RigProbe) {}

class DroneRigTest : public CombatFixture {
protected:
    DroneRigTest() {
        Screen::setSize(1280, 720);
        EventSystem::ensure(world);
    }
    // Screen points measured from the top-left, as the drag tracker sees them.
    static Vector2 at(float x, float yFromTop) { return {x, 720.0f - yFromTop}; }
    // One frame of the tracker with the touches as they are now.
    Vector2 dragFrame(TouchScreenVal& aim) {
        Vector2 d;
        // The lambda refers to the locals `d` and `aim`, so it is cleared again before they go out
        // of scope.
        probe->onUpdate = [&] { d = aim.OnDragDirection(true); };
        world.frame();
        probe->onUpdate = nullptr;
        return d;
    }
    RigProbe* probe = object("Probe")->addComponent<RigProbe>();
};

TEST_F(DroneRigTest, TheLeftFifthNeverPans) {
    TouchScreenVal aim;
    input.pressFinger(0, at(200, 300)); // 200 < 0.2 x 1280
    EXPECT_EQ(dragFrame(aim), Vector2());
    // All three points lie right of the 256-pixel limit, yet nothing pans: where the touch began
    // decides, not where it is now.
    for (float x : {600.0f, 700.0f, 800.0f}) {
        input.moveFinger(0, at(x, 300));
        EXPECT_EQ(dragFrame(aim), Vector2());
    }
    // -1 stands for no finger being followed.
    EXPECT_EQ(aim.fingerID, -1);
}

TEST_F(DroneRigTest, AHeldFingerGlidesToAStopAndAFingerOnAControlLetsGo) {
    GameObject* hud = object("Canvas");
    hud->addComponent<Canvas>();
    GameObject* button = object("Fire");
    button->transform().setParent(&hud->transform(), false);
    auto* rect = button->addComponent<RectTransform>();
    // With anchors and pivot in the lower-left corner, the button covers x 1000 to 1200 and y 0 to
    // 200 from the bottom. The point at(1100, 650) is 70 from the bottom, so it lies inside.
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({0, 0});
    rect->setPivot({0, 0});
    rect->setSizeDelta({200, 200});
    rect->setAnchoredPosition({1000, 0}); // bottom-right corner
    button->addComponent<Image>();
    world.frame();

    TouchScreenVal aim;
    input.pressFinger(0, at(500, 300));
    // The first frame only takes hold of the finger; there is no earlier position to measure from.
    EXPECT_EQ(dragFrame(aim), Vector2());
    EXPECT_EQ(aim.fingerID, 0);
    input.moveFinger(0, at(580, 300));
    EXPECT_EQ(dragFrame(aim), (Vector2{80, 0}));
    // Once the finger rests, the last movement halves each frame: 80, 40, 20, 10, 5.
    for (float expected : {40.0f, 20.0f, 10.0f, 5.0f})
        EXPECT_EQ(dragFrame(aim), (Vector2{expected, 0}));

    // Sliding onto the button: that frame reports nothing and the finger is let go.
    input.moveFinger(0, at(1100, 650));
    EXPECT_EQ(dragFrame(aim), Vector2());
    EXPECT_EQ(aim.fingerID, -1);
    input.releaseFinger(0);
    dragFrame(aim);

    // A finger that starts on the button never pans.
    input.pressFinger(1, at(1100, 650));
    dragFrame(aim);
    input.moveFinger(1, at(700, 300));
    EXPECT_EQ(dragFrame(aim), Vector2());
}

TEST_F(DroneRigTest, TheRigEasesToItsBoundsAndToItsHeight) {
    GameObject* eye = object("Main Camera", "MainCamera", {10, 25, -5});
    eye->addComponent<Camera>();
    GameObject* rig = object("Rig", "Player", {10, 25, -5});
    auto* look = rig->addComponent<SmoothMouseLook>();
    look->timeSinceLoad = 0.1f;
    look->awake(); // again, with the scene's delay
    EXPECT_FALSE(SmoothMouseLook::start);
    // positionY holds the rig's z, not its height: the rig stands at (10, 25, -5).
    EXPECT_FLOAT_EQ(look->positionX, 10.0f);
    EXPECT_FLOAT_EQ(look->positionY, -5.0f);
    world.runSeconds(0.2);
    EXPECT_TRUE(SmoothMouseLook::start);

    // Dragging right and up: towards +x and +z, never past the bounds.
    input.pressFinger(0, at(400, 600));
    world.frame();
    // Twenty steps, the last at x = 1160 and 160 pixels above the top edge, which is far enough to
    // reach both bounds of 300.
    for (float x = 400; x < 1200; x += 40) {
        input.moveFinger(0, at(x, 600 - (x - 400)));
        world.frame();
    }
    EXPECT_FLOAT_EQ(look->positionX, 300.0f);
    EXPECT_FLOAT_EQ(look->positionY, 300.0f);
    input.releaseFinger(0);
    world.runSeconds(5.0);
    EXPECT_NEAR(rig->transform().position().x, 300.0f, 0.5f);
    EXPECT_NEAR(rig->transform().position().y, 20.0f, 0.1f);

    look->Focus();
    world.runSeconds(5.0);
    EXPECT_NEAR(rig->transform().position().y, 0.0f, 0.1f);
    look->Focus();
    EXPECT_FLOAT_EQ(look->FOV, 20.0f);
}

TEST_F(DroneRigTest, WithoutASceneDelayLockingIsAllowedAtOnceButTheRigWaitsThreeSeconds) {
    GameObject* rig = object("Rig", "Player", {0, 20, 0});
    // The flag is static, so it is cleared first to show that adding the component sets it.
    SmoothMouseLook::start = false;
    auto* look = rig->addComponent<SmoothMouseLook>();
    EXPECT_TRUE(SmoothMouseLook::start);
    EXPECT_FLOAT_EQ(look->timeSinceLoad, 3.0f);
    world.runSeconds(2.9);
    // `once` drops at the 3 s mark: still set at 2.9 s, cleared at 3.1 s.
    EXPECT_TRUE(look->once);
    world.runSeconds(0.2);
    EXPECT_FALSE(look->once);
}

TEST_F(DroneRigTest, NightVisionTwiceIsWhiteAgain) {
    auto* look = object("Rig")->addComponent<SmoothMouseLook>();
    look->NightVIsionEnable();
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight().g, 0.58f);
    look->NightVIsionEnable();
    EXPECT_EQ(RenderSettings::ambientLight(), Color::white());
}

} // namespace kv::test
