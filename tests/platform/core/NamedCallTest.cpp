#include "Recorder.h"

#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

int pings() {
    auto& j = Recorder::journal();
    return static_cast<int>(std::count_if(
        j.begin(), j.end(), [](const std::string& s) { return s.ends_with(".Ping"); }));
}

class NamedCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::journal().clear();
        r = GameObject::create("r")->addComponent<Recorder>();
    }
    World world;
    Recorder* r = nullptr;
};

TEST_F(NamedCallTest, FirstDelayThenRepeat) {
    r->invokeRepeating("Ping", 0.5f, 0.25f);
    world.runSeconds(0.49);
    EXPECT_EQ(pings(), 0);
    world.runSeconds(0.02);
    EXPECT_EQ(pings(), 1);
    world.runSeconds(0.5);
    EXPECT_EQ(pings(), 3);
    EXPECT_TRUE(r->isInvoking("Ping"));
    r->cancelInvoke("Ping");
    world.runSeconds(1.0);
    EXPECT_EQ(pings(), 3);
    EXPECT_FALSE(r->isInvoking());
}

TEST_F(NamedCallTest, CancelOneNameLeavesOthers) {
    r->invoke("Ping", 1.0f);
    r->invoke("Other", 1.0f);
    r->cancelInvoke("Other");
    EXPECT_TRUE(r->isInvoking("Ping"));
    EXPECT_FALSE(r->isInvoking("Other"));
    r->cancelInvoke();
    EXPECT_FALSE(r->isInvoking());
}

struct ScaleCase {
    float scale;
    float delay;       // game seconds
    double realBefore; // nothing due yet
    double realAfter;  // due by then (negative: never)
};

class NamedCallTimeScaleTest : public NamedCallTest,
                               public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(NamedCallTimeScaleTest, DueAfterScaledTime) {
    const ScaleCase c = GetParam();
    Time::setTimeScale(c.scale);
    r->invoke("Ping", c.delay);
    world.runSeconds(c.realBefore);
    EXPECT_EQ(pings(), 0);
    if (c.realAfter < 0) {
        world.runSeconds(30.0);
        EXPECT_EQ(pings(), 0);
    } else {
        world.runSeconds(c.realAfter - c.realBefore);
        EXPECT_EQ(pings(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, NamedCallTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 1.0f, 0.98, 1.02},
                                           ScaleCase{0.5f, 1.0f, 1.98, 2.02},
                                           // paused game: 1e-4 game seconds take 10 real seconds
                                           ScaleCase{0.00001f, 0.0001f, 9.9, 10.1},
                                           ScaleCase{0.0f, 0.001f, 5.0, -1.0}));

TEST_F(NamedCallTest, CallsEndWithTheirComponentAndUnknownNamesAreLogged) {
    CaptureLogSink::Scope log;
    r->invoke("Ping", 1.0f);
    world.destroy(r->gameObject());
    world.runSeconds(2.0);
    EXPECT_EQ(pings(), 0);

    // Due in the frame its object is asked to go: not called either.
    Recorder* going = GameObject::create("g")->addComponent<Recorder>();
    going->invoke("Ping", 0.0f);
    world.destroy(going->gameObject());
    world.frame();
    EXPECT_EQ(pings(), 0);

    Recorder* other = GameObject::create("o")->addComponent<Recorder>();
    other->invoke("Missing", 0.1f);
    world.runSeconds(0.2);
    EXPECT_TRUE(
        log->contains("[Recorder] Cannot invoke 'Missing': no such operation without argument"));
}

} // namespace
} // namespace kv::test
