/*
 * Checks coroutines that a Behaviour starts and the World resumes. startRoutine runs a routine up
 * to its first co_await; after that the kind of wait decides which frame or fixed step takes it
 * further, and the tests compare the lines the routines push into steps. A routine ends by itself,
 * by stopRoutine, or when its object is deactivated or destroyed.
 */
#include "Recorder.h"

#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { owner = GameObject::create("o")->addComponent<Recorder>(); }
    World world;
    Recorder* owner = nullptr;
    std::vector<std::string> steps;
};

Routine waits(std::vector<std::string>& out) {
    out.push_back("begin");
    co_await NextFrame{};
    out.push_back("frame " + std::to_string(Time::frameCount()));
    co_await WaitForSeconds{1.0f};
    out.push_back("game");
    co_await WaitForSecondsRealtime{1.0f};
    out.push_back("real");
    co_await NextFixedStep{};
    // In a fixed step deltaTime equals the step of 0.02 s, while a frame at 60 fps has about
    // 0.0167 s.
    out.push_back(Time::deltaTime() == Time::fixedDeltaTime() ? "fixed" : "not in a fixed step");
}

TEST_F(RoutineTest, EachWaitKind) {
    world.frame(); // frame 1
    owner->startRoutine(waits(steps));
    EXPECT_EQ(steps, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
    world.frame();
    EXPECT_EQ(steps.back(), "frame 2");
    Time::setTimeScale(0.5f);
    // 1.9 real seconds are 0.95 game seconds; with the 0.15 that follow, 2.05 make 1.025.
    world.runSeconds(1.9);
    EXPECT_EQ(steps.back(), "frame 2") << "one game second takes two real ones at half speed";
    world.runSeconds(0.15);
    EXPECT_EQ(steps.back(), "game");
    Time::setTimeScale(0.0f);
    world.runSeconds(1.05);
    EXPECT_EQ(steps.back(), "real") << "real seconds pass while the game is stopped";
    world.runSeconds(1.0);
    EXPECT_EQ(steps.size(), 4u) << "no fixed step at time scale 0";
    Time::setTimeScale(1.0f);
    // Three frames are 0.05 s, enough for a step of 0.02 s.
    world.runFrames(3);
    EXPECT_EQ(steps.back(), "fixed");
}

// name is taken by value because the routine outlives the temporary the caller passes; out is a
// reference, so its vector must live as long as the routine runs.
Routine ticker(std::vector<std::string>& out, std::string name, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(name + std::to_string(i));
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, SeveralInterleaveByFrame) {
    owner->startRoutine(ticker(steps, "a", 3));
    owner->startRoutine(ticker(steps, "b", 2));
    world.runFrames(3);
    // The first round runs inside startRoutine. The second frame brings a2, and the third lets a
    // run to its end.
    EXPECT_EQ(steps, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2"}));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, StoppedByDeactivationAndDestructionButNotByDisabling) {
    owner->startRoutine(ticker(steps, "t", 100));
    owner->setEnabled(false);
    world.frame();
    // t0 at the start and t1 in the frame after disabling.
    EXPECT_EQ(steps.size(), 2u);
    owner->gameObject().setActive(false);
    world.runFrames(3);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(world.routines().count(), 0u);

    {
        CaptureLogSink::Scope log;
        // An id of 0 stands for a routine that was not started.
        EXPECT_EQ(owner->startRoutine(ticker(steps, "never", 1)), 0u);
        EXPECT_TRUE(log->contains("[Recorder] A routine cannot start on the inactive object o"));
    }
    owner->gameObject().setActive(true);
    owner->startRoutine(ticker(steps, "u", 100));
    world.destroy(owner->gameObject());
    world.runFrames(3);
    // Destroyed before its next frame, so u1 is not reached.
    EXPECT_EQ(steps.back(), "u0");
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, StopFromInsideAndNestedRoutine) {
    RoutineId self = 0;
    // A coroutine reaches the captures through the lambda object, so that object is kept in a
    // variable that lives until the routine has ended.
    auto selfStopping = [&]() -> Routine {
        steps.push_back("once");
        // self is still 0 here, because startRoutine has not returned yet; the routine goes on to
        // its first wait.
        owner->stopRoutine(self);
        co_await NextFrame{};
        steps.push_back("never");
    };
    self = owner->startRoutine(selfStopping());
    // the id is only known after the first run; stop it from outside then
    owner->stopRoutine(self);
    auto parent = [&]() -> Routine {
        co_await ticker(steps, "child", 2);
        steps.push_back("parent resumed");
    };
    owner->startRoutine(parent());
    world.runFrames(4);
    // child0 comes at the start and child1 a frame later; the parent goes on once the child has
    // ended.
    EXPECT_EQ(steps, (std::vector<std::string>{"once", "child0", "child1", "parent resumed"}));
}

} // namespace
} // namespace kv::test
