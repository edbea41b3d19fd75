/*
 * Sends hand-made SDL mouse, finger and key events through the bridge and checks what game code
 * then reads from Input. Events are fed first and read after a world frame, which is the order the
 * tests keep throughout. Mouse positions arrive in window units and finger positions as fractions
 * of the window, and both come out as pixels counted from the bottom.
 */
#include "frontend/input/SdlInputBridge.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}

class SdlInputBridgeTest : public ::testing::Test {
protected:
    // Two pixels per window unit in both directions, so a mix-up of the two sizes shows in the
    // expected positions.
    void SetUp() override { bridge.setSizes(640, 360, 1280, 720); } // a high-DPI window
    void feed(const SDL_Event& e) { bridge.handle(e, input); }

    World world;
    // Must stay below world: members are initialised in order of declaration, and this one is made
    // from it.
    InputSystem& input = InputSystem::ensure(world);
    SdlInputBridge bridge;
};

TEST_F(SdlInputBridgeTest, LeftMouseButtonIsFingerZeroInPixelsFromTheBottom) {
    feed(mouseMotion(10, 10));
    world.frame();
    EXPECT_EQ(Input::touchCount(), 0) << "moving without the button is only the pointer";
    // x is 10 * 2 = 20, and y is 720 - 10 * 2 = 700.
    EXPECT_EQ(Input::mousePosition(), (Vector2{20, 700}));

    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    world.frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{200, 620}));

    feed(mouseMotion(110, 50));
    world.frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{220, 620}));

    feed(mouseButton(SDL_MOUSEBUTTONUP, 110, 50));
    world.frame();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame, then it is gone.
    world.frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputBridgeTest, TouchesAreFingersFromOneAndKeysReachTheKeyModel) {
    // SDL's own ids, 77 and 78, are replaced by small ones from 1, as 0 is the mouse's.
    feed(finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
    feed(finger(SDL_FINGERDOWN, 78, 0.75f, 0.75f));
    feed(key(SDL_KEYDOWN, SDLK_ESCAPE));
    world.frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).fingerId, 1);
    // 0.25 * 1280 = 320 across, and 720 - 0.25 * 720 = 540 up.
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{320, 540}));
    EXPECT_EQ(Input::getTouch(1).fingerId, 2);
    EXPECT_TRUE(Input::getKeyDown("escape"));

    feed(finger(SDL_FINGERUP, 77, 0.25f, 0.25f));
    feed(key(SDL_KEYUP, SDLK_ESCAPE));
    world.frame();
    EXPECT_TRUE(Input::getKeyUp("escape"));
    // Lets the ended touch leave the list before a new finger comes down.
    world.frame();
    feed(finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f));
    world.frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 2 is still held and comes first, so the new finger is at index 1.
    EXPECT_EQ(Input::getTouch(1).fingerId, 1) << "a lifted finger's id is free again";
}

} // namespace
} // namespace kv::test
