/*
 * Feeds finger, key and pointer events into an InputSystem and reads them back through the static
 * Input functions. Injected events are queued and take effect only when the world runs a frame, so
 * the tests alternate between injecting, advancing and reading. The fixture owns the world and its
 * input system, and its helper advances one frame and renders the touches as short strings. A
 * separate test without the fixture covers a world that has no input system.
 */
#include "platform/input/InputSystem.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    // "finger:phase" for each touch of the frame, in order.
    std::vector<std::string> frameTouches() {
        // Each call consumes a frame, so two calls in a row describe two successive frames, not
        // the same one twice.
        world.frame();
        std::vector<std::string> out;
        for (const Touch& t : Input::touches()) {
            // The phase is used as an index, so this order must match the order of the phase
            // enumerators, counted from zero.
            const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
            out.push_back(std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)]);
        }
        return out;
    }
    using Frame = std::vector<std::string>;
    // Must be declared before the input reference: members are initialized in declaration order,
    // and ensure() needs a constructed world.
    World world;
    InputSystem& input = InputSystem::ensure(world);
};

TEST_F(InputSystemTest, TouchPhasesAndDeltasOverFrames) {
    input.pressFinger(3, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0) << "injection waits for the next frame";
    EXPECT_EQ(frameTouches(), Frame{"3:began"});
    EXPECT_EQ(frameTouches(), Frame{"3:stationary"});

    input.moveFinger(3, {110, 200});
    // Both moves fall into one frame. From (100, 200) by way of (110, 200) to (130, 190), the
    // total delta is (30, -10).
    input.moveFinger(3, {130, 190});
    EXPECT_EQ(frameTouches(), Frame{"3:moved"});
    Touch t = Input::getTouch(0);
    EXPECT_EQ(t.position, (Vector2{130, 190}));
    EXPECT_EQ(t.deltaPosition, (Vector2{30, -10})) << "moves of one frame add up";

    input.moveFinger(3, {130, 190});
    EXPECT_EQ(frameTouches(), Frame{"3:stationary"}) << "a move to the same place is no move";

    input.releaseFinger(3);
    // An ended touch stays listed for one frame with its last position, and is gone in the frame
    // after that.
    EXPECT_EQ(frameTouches(), Frame{"3:ended"});
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{130, 190}));
    EXPECT_EQ(frameTouches(), Frame{});
}

TEST_F(InputSystemTest, FingersKeepTheOrderTheyWentDownIn) {
    input.pressFinger(7, {1, 1});
    input.pressFinger(2, {2, 2});
    EXPECT_EQ(frameTouches(), (Frame{"7:began", "2:began"}));
    input.pressFinger(5, {3, 3});
    // The release and the press of finger 5 share a frame. The ended touch keeps its place at the
    // front for that frame, and the new finger joins at the end.
    input.releaseFinger(7);
    EXPECT_EQ(frameTouches(), (Frame{"7:ended", "2:stationary", "5:began"}));
    input.cancelFinger(2);
    EXPECT_EQ(frameTouches(), (Frame{"2:cancelled", "5:stationary"}));
    EXPECT_EQ(frameTouches(), (Frame{"5:stationary"}));
}

TEST_F(InputSystemTest, PressAndReleaseBetweenTwoFramesIsNotLost) {
    // A tap faster than a frame, then the same finger again at once.
    input.pressFinger(1, {10, 10});
    // One finger cannot show two phases in the same frame, so these four events are spread over
    // four frames in the order they were injected.
    input.releaseFinger(1);
    input.pressFinger(1, {50, 50});
    input.releaseFinger(1);
    EXPECT_EQ(frameTouches(), Frame{"1:began"});
    EXPECT_EQ(frameTouches(), Frame{"1:ended"});
    EXPECT_EQ(frameTouches(), Frame{"1:began"});
    // The second tap starts at its own position, not at the (10, 10) of the first.
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{50, 50}));
    EXPECT_EQ(frameTouches(), Frame{"1:ended"});
    EXPECT_EQ(frameTouches(), Frame{});
}

TEST_F(InputSystemTest, InconsistentFingerEventsAreIgnoredWithAWarning) {
    CaptureLogSink::Scope log;
    // Finger 4 was never pressed, so neither this move nor the release below may create a touch.
    input.moveFinger(4, {1, 1});
    input.releaseFinger(4);
    input.pressFinger(6, {1, 1});
    input.pressFinger(6, {9, 9});
    EXPECT_EQ(frameTouches(), Frame{"6:began"});
    // The rejected second press must not have moved the finger to (9, 9).
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{1, 1}));
    EXPECT_TRUE(log->contains("InputSystem: finger 4 moved without a press; ignored"));
    EXPECT_TRUE(log->contains("InputSystem: finger 4 released without a press; ignored"));
    EXPECT_TRUE(log->contains("InputSystem: finger 6 pressed again without a release; ignored"));
}

TEST_F(InputSystemTest, KeysGoDownAreHeldAndComeUp) {
    input.pressKey(KeyCode::Escape);
    world.frame();
    EXPECT_TRUE(Input::getKeyDown("escape"));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    EXPECT_FALSE(Input::getKeyUp("escape"));
    // The key is already down, so this must not produce a second key-down edge in the next frame.
    input.pressKey(KeyCode::Escape); // a repeat while held
    world.frame();
    EXPECT_FALSE(Input::getKeyDown("escape"));
    EXPECT_TRUE(Input::getKey("escape"));
    input.releaseKey("escape");
    world.frame();
    EXPECT_TRUE(Input::getKeyUp("escape"));
    EXPECT_FALSE(Input::getKey("escape"));
    world.frame();
    // The key-up edge, like the key-down edge, lasts a single frame.
    EXPECT_FALSE(Input::getKeyUp("escape"));
}

TEST_F(InputSystemTest, AKeyTappedWithinAFrameIsDownThenUp) {
    // Names ignore case: "V" and "v" are the same key, so the release below matches this press.
    ASSERT_TRUE(input.pressKey("V"));
    ASSERT_TRUE(input.releaseKey("v"));
    world.frame();
    EXPECT_TRUE(Input::getKeyDown("v"));
    // The release is held back by a frame. Code that polls once per frame therefore sees both
    // edges of a fast tap.
    EXPECT_FALSE(Input::getKeyUp("v"));
    world.frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::V));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::V));
}

TEST_F(InputSystemTest, KeyNames) {
    struct Case {
        const char* name;
        // Empty for a name that must not be recognized.
        std::optional<KeyCode> key;
    };
    for (const Case& c :
         {Case{"escape", KeyCode::Escape}, Case{"back", KeyCode::Escape}, Case{"F11", KeyCode::F11},
          Case{"space", KeyCode::Space}, Case{"0", KeyCode::Alpha0},
          Case{"left shift", KeyCode::LeftShift}, Case{"enter", KeyCode::Return},
          Case{"", std::nullopt}, Case{"f13", std::nullopt}}) {
        EXPECT_EQ(keyCodeFromName(c.name), c.key) << c.name;
        if (c.key) {
            // Several names can lead to one key, as "escape" and "back" do. The round trip
            // therefore compares the key and not the name.
            EXPECT_EQ(keyCodeFromName(keyName(*c.key)), c.key) << "round trip of " << c.name;
        }
    }
}

TEST_F(InputSystemTest, UnknownKeyNamesReadFalseAndAreReportedOnce) {
    CaptureLogSink::Scope log;
    EXPECT_FALSE(Input::getKeyDown("hyper"));
    EXPECT_FALSE(Input::getKey("hyper"));
    // Two queries leave one line, so polling an unknown name every frame does not fill the log.
    EXPECT_EQ(log->count("Input: unknown key name 'hyper'"), 1);
    EXPECT_FALSE(input.pressKey("hyper"));
    EXPECT_TRUE(log->contains("InputSystem: unknown key name 'hyper'"));
}

TEST(InputFacadeTest, WithoutAnInputSystemEverythingIsEmpty) {
    // A plain test without the fixture, because the fixture would create the input system that has
    // to be absent here.
    World world;
    world.frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::getKey(KeyCode::Space));
    EXPECT_EQ(Input::mousePosition(), Vector2::zero());
    CaptureLogSink::Scope log;
    // A bad index still returns a touch that can be read. The log line is what reveals the
    // mistake.
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_TRUE(log->contains("Input: touch index 0 out of range (0 touches)"));
}

TEST_F(InputSystemTest, PointerPosition) {
    input.setPointerPosition({640, 360});
    // The pointer waits for the next frame, just as injected touches do.
    EXPECT_EQ(Input::mousePosition(), Vector2::zero());
    world.frame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{640, 360}));
}

} // namespace
} // namespace kv
