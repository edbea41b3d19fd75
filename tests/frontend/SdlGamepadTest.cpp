/*
 * Feeds hand-made SDL controller events to the gamepad adapter and checks the touches and keys
 * that reach the input system. Events go in through handle, the stick's finger is advanced by
 * update with the screen size and time step, and a world frame follows before the results are
 * read.
 */
#include "frontend/input/SdlGamepad.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Scales -1..1 to SDL's signed 16-bit range: 1 gives 32767 and -0.5 gives -16383. Values beyond
// that range would not fit the cast.
SDL_Event axis(Uint8 which, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = static_cast<Sint16>(value * 32767);
    return e;
}

SDL_Event button(Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    return e;
}

// Null while the stick has no finger down. The tests look it up again after each frame instead of
// keeping the pointer.
const Touch* stickTouch(const InputSystem& input) {
    for (const Touch& t : input.touches())
        if (t.fingerId == SdlGamepad::kStickFinger)
            return &t;
    return nullptr;
}

TEST(SdlGamepadTest, TheLeftStickDragsAFingerFromTheCentre) {
    World world;
    InputSystem& input = InputSystem::ensure(world);
    SdlGamepad pad;
    auto frame = [&] {
        pad.update(input, 800, 600, 0.1f);
        world.runFrames(1);
    };

    pad.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 0.1f), input);
    frame();
    EXPECT_EQ(stickTouch(input), nullptr) << "inside the dead zone";

    pad.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f), input);
    pad.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, -0.5f), input); // pushed up
    frame();
    ASSERT_NE(stickTouch(input), nullptr);
    // The first frame only puts the finger down at the centre of 800 x 600; the drag starts with
    // the next one.
    EXPECT_EQ(stickTouch(input)->position, (Vector2{400, 300}));
    frame();
    const Touch* moved = stickTouch(input);
    ASSERT_NE(moved, nullptr);
    // 0.6 screen heights a second at full deflection, for 0.1 s: 36 px right, 18 px up.
    EXPECT_NEAR(moved->position.x, 436, 0.5);
    EXPECT_NEAR(moved->position.y, 318, 0.5);

    for (int i = 0; i < 10; ++i)
        frame(); // held: lifts near the edge and starts over instead of leaving the screen
    ASSERT_NE(stickTouch(input), nullptr);
    // Ten more steps of 36 px would take the finger from 436 to 796. The limit is 400 + 240 = 640,
    // with one pixel of tolerance.
    EXPECT_LT(stickTouch(input)->position.x, 400 + 0.4f * 600 + 1);

    // Both axes have to return to zero, as the stick would otherwise still be deflected upwards.
    pad.handle(axis(SDL_CONTROLLER_AXIS_LEFTX, 0), input);
    pad.handle(axis(SDL_CONTROLLER_AXIS_LEFTY, 0), input);
    frame();
    ASSERT_NE(stickTouch(input), nullptr);
    EXPECT_EQ(stickTouch(input)->phase, TouchPhase::Ended);
}

TEST(SdlGamepadTest, ButtonsArriveAsTheKeysOfTheSameActions) {
    World world;
    InputSystem& input = InputSystem::ensure(world);
    SdlGamepad pad;
    const std::pair<Uint8, KeyCode> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Return},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::Q},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::E},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
    };
    // Press and release each get a frame of their own, so both edges can be seen.
    for (auto [which, key] : cases) {
        pad.handle(button(SDL_CONTROLLERBUTTONDOWN, which), input);
        world.runFrames(1);
        EXPECT_TRUE(input.keyDown(key)) << keyName(key);
        pad.handle(button(SDL_CONTROLLERBUTTONUP, which), input);
        world.runFrames(1);
        EXPECT_TRUE(input.keyUp(key)) << keyName(key);
    }
}

} // namespace
} // namespace kv::test
