/*
 * Puts two buttons on a canvas, drives them with simulated pointer and key input, and compares
 * rendered pixels with the colour expected for each state. Input is set first, then world frames
 * run so the event system and the colour fade can act on it, and only then is the picture read.
 * Clicks are counted for the left button alone.
 */
#include "GlTest.h"

#include "frontend/FrameRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

#include <cstdlib>

namespace kv::test {
namespace {

constexpr int kW = GlTest::kWidth;
constexpr int kH = GlTest::kHeight;

// A button drawn offscreen; what the player sees in each state, read back as pixels.
class ButtonStatesTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        addMainCamera();
        GameObject* canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
        button = makeButton(canvas, "Play", {-60, 0});
        other = makeButton(canvas, "Quit", {60, 0});
        clicks = 0;
        // Only Play is listened to, so a press that lands on Quit leaves the count unchanged.
        button->onClick().addListener([this] { ++clicks; });
    }

    Button* makeButton(GameObject* canvas, const char* name, Vector2 at) {
        GameObject* o = GameObject::create(name);
        o->transform().setParent(&canvas->transform(), false);
        auto* rt = o->addComponent<RectTransform>();
        rt->setSizeDelta({100, 60});
        rt->setAnchoredPosition(at);
        // The state colour multiplies this one. Red at 0.5 stays visible in the product:
        // highlighted {1, 1, 0} reads as 128, 255, 0 and pressed {1, 0, 0} as 128, 0, 0.
        o->addComponent<Image>()->setColor({0.5f, 1.0f, 1.0f, 1.0f});
        auto* b = o->addComponent<Button>();
        b->highlightedColor = {1, 1, 0, 1};
        b->pressedColor = {1, 0, 0, 1};
        b->disabledColor = {1, 1, 1, 0.5f};
        // Six frames at 60 a second; the tests run at least eight where they expect a fade to be
        // over.
        b->fadeDuration = 0.1f;
        return b;
    }

    // The colour at the centre of the named button's half of the screen, 0..255.
    std::array<int, 3> centre(Vector2 at = {kW / 2.0f - 60, kH / 2.0f}) {
        const Picture p = renderFrame();
        const std::uint8_t* px = p.at(static_cast<int>(at.x), static_cast<int>(at.y));
        return {px[0], px[1], px[2]};
    }

    // A channel may be 4 off, which leaves room for rounding and the last bit of a fade.
    static void expectNear(std::array<int, 3> got, std::array<int, 3> want, const char* state) {
        for (int i = 0; i < 3; ++i)
            EXPECT_LE(
                std::abs(got[static_cast<std::size_t>(i)] - want[static_cast<std::size_t>(i)]), 4)
                << state << " channel " << i << ": " << got[0] << "," << got[1] << "," << got[2];
    }

    // Must stay above input and events: members are initialised in the order declared, and both
    // take the world.
    World world;
    InputSystem& input = InputSystem::ensure(world);
    EventSystem& events = EventSystem::ensure(world);
    Button* button = nullptr;
    Button* other = nullptr;
    int clicks = 0;
    const Vector2 playAt{kW / 2.0f - 60, kH / 2.0f};
};

TEST_F(ButtonStatesTest, ShowsNormalHighlightedPressedAndDisabled) {
    world.runFrames(2);
    expectNear(centre(), {128, 255, 255}, "normal");

    input.setPointerPosition(playAt);
    world.runFrames(3); // half-way through the fade (0.1 s at 60 frames a second)
    const auto fading = centre();
    // Blue falls from 255 to 0 on the way to yellow, so a value well inside that range shows a
    // fade and not a jump.
    EXPECT_GT(fading[2], 40);
    EXPECT_LT(fading[2], 215) << "between normal and highlighted";
    world.runFrames(6);
    expectNear(centre(), {128, 255, 0}, "highlighted under the pointer");
    expectNear(centre({kW / 2.0f + 60, kH / 2.0f}), {128, 255, 255}, "the other stays normal");

    input.pressFinger(0, playAt);
    world.runFrames(8);
    expectNear(centre(), {128, 0, 0}, "pressed");
    input.moveFinger(0, {5, 5});
    world.runFrames(8);
    expectNear(centre(), {128, 255, 0}, "held but off the button: back to highlighted");
    // The finger returns to the button before it lifts, and that makes the release count as a
    // click.
    input.moveFinger(0, playAt);
    input.releaseFinger(0);
    world.runFrames(8);
    expectNear(centre(), {128, 255, 0}, "released under the pointer");
    EXPECT_EQ(clicks, 1);

    button->setInteractable(false);
    world.runFrames(8);
    // Alpha 0.5 over black halves the image colour: 128, 255, 255 becomes 64, 128, 128.
    expectNear(centre(), {64, 128, 128}, "disabled: half see-through over black");
}

TEST_F(ButtonStatesTest, KeyboardChoiceShowsAndEnterPresses) {
    // The button is 100 wide and centred 60 left of the middle, so its left edge is at -110 and
    // this point at -112, where only a frame can be drawn.
    const Vector2 playFrame{kW / 2.0f - 60 - 50 - 2, kH / 2.0f}; // just left of the button
    const Vector2 quitFrame{kW / 2.0f + 60 - 50 - 2, kH / 2.0f};
    world.runFrames(1);
    expectNear(centre(playFrame), {0, 0, 0}, "no frame before a key");
    input.pressKey(KeyCode::Tab);
    world.runFrames(1);
    // The key is held for one whole frame, so that the world sees the press before the release.
    input.releaseKey(KeyCode::Tab);
    world.runFrames(8);
    EXPECT_EQ(events.selectedGameObject(), &button->gameObject());
    expectNear(centre(), {128, 255, 0}, "chosen with Tab");
    expectNear(centre(playFrame), {255, 204, 51}, "framed");

    input.pressKey(KeyCode::RightArrow);
    world.runFrames(1);
    input.releaseKey(KeyCode::RightArrow);
    world.runFrames(8);
    expectNear(centre(), {128, 255, 255}, "the choice moved on");
    expectNear(centre({kW / 2.0f + 60, kH / 2.0f}), {128, 255, 0}, "to the right one");
    expectNear(centre(playFrame), {0, 0, 0}, "the frame moved on");
    expectNear(centre(quitFrame), {255, 204, 51}, "with it");

    // Moves the choice back to Play, whose clicks are counted, before Return is pressed.
    input.pressKey(KeyCode::LeftArrow);
    world.runFrames(1);
    input.releaseKey(KeyCode::LeftArrow);
    input.pressKey(KeyCode::Return);
    world.runFrames(1);
    input.releaseKey(KeyCode::Return);
    world.runFrames(1);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace kv::test
