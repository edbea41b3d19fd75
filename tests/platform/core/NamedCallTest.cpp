/*
 * Checks calls that a Behaviour schedules by operation name or by member pointer and that fall due
 * in game time. Recorder::Ping writes to the shared journal, so pings() tells how often a call has
 * run, and the tests use runSeconds to stop just before and just after the due moment. OutcomeBase
 * and OutcomeScript cover member pointers, which are resolved to the name the class has
 * registered. Messages reach the same operations, but at once.
 */
#include "Recorder.h"

#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Counts over all objects, since the journal is shared. It is emptied in SetUp and not between
// checks, so the numbers within a test add up.
int pings() {
    auto& j = Recorder::journal();
    return static_cast<int>(std::count_if(
        j.begin(), j.end(), [](const std::string& s) { return s.ends_with(".Ping"); }));
}

// A script family as the level scripts have it: the derived class registers members of its
// base, one of them virtual and overridden.
class OutcomeBase : public Behaviour {
    KV_COMPONENT(OutcomeBase, Behaviour)
public:
    void Win() { ++wins; }
    virtual void Lose() { ++losses; }
    void Unregistered() {}
    int wins = 0, losses = 0;
};
KV_REGISTER(OutcomeBase) {}
class OutcomeScript : public OutcomeBase {
    KV_COMPONENT(OutcomeScript, OutcomeBase)
public:
    // Ten instead of one, to tell the override from the base version.
    void Lose() override { losses += 10; }
};
KV_REGISTER(OutcomeScript) {
    // The name differs from the member's, so a lookup by &Win has to yield "LevelWon".
    t.template op<void>("LevelWon", &OutcomeBase::Win);
    KV_OP(Lose);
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
    // Calls fall due at 0.5, 0.75 and 1.0 s: none by 0.49, one by 0.51, three by 1.01.
    EXPECT_EQ(pings(), 0);
    world.runSeconds(0.02);
    EXPECT_EQ(pings(), 1);
    world.runSeconds(0.5);
    EXPECT_EQ(pings(), 3);
    EXPECT_TRUE(r->isInvoking("Ping"));
    r->cancelInvoke("Ping");
    world.runSeconds(1.0);
    EXPECT_EQ(pings(), 3);
    // Without a name it asks for any pending call.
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

// One row of the table. The real time to wait is delay / scale, and realBefore and realAfter lie
// on either side of it.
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
    // Half speed and a delay of 1 make 2 real seconds, so nothing has run at 1.98 and one call has
    // at 2.02.
    Time::setTimeScale(c.scale);
    r->invoke("Ping", c.delay);
    world.runSeconds(c.realBefore);
    EXPECT_EQ(pings(), 0);
    // At scale 0 the call does not fall due, so 30 more real seconds must bring nothing.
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
    // The pending call goes with its component; two seconds are well past its due time of 1 s.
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

TEST_F(NamedCallTest, ACallNamingAMemberGoesByTheNameItIsRegisteredUnder) {
    CaptureLogSink::Scope log;
    auto* s = GameObject::create("s")->addComponent<OutcomeScript>();
    // A pointer to an inherited member has the base class's type, so invoke has to accept it for
    // the derived object.
    s->invoke(&OutcomeScript::Win, 0.5f);               // a base member, registered as "LevelWon"
    s->invokeRepeating(&OutcomeBase::Lose, 0.5f, 1.0f); // the override, registered as "Lose"
    EXPECT_TRUE(s->isInvoking("LevelWon"));
    EXPECT_TRUE(s->isInvoking(&OutcomeBase::Lose));
    // Past 0.5 s but before the repeat at 1.5 s, so Lose has run once. It adds 10 and not 1, as
    // the call is virtual.
    world.runSeconds(0.6);
    EXPECT_EQ(s->wins, 1);
    EXPECT_EQ(s->losses, 10);
    // Scheduled through the base pointer and cancelled through the derived one; both stand for
    // "Lose".
    s->cancelInvoke(&OutcomeScript::Lose);
    EXPECT_FALSE(s->isInvoking());

    // A member that is no operation schedules nothing and says so once per class.
    s->invoke(&OutcomeBase::Unregistered, 0.1f);
    s->invoke(&OutcomeBase::Unregistered, 0.1f);
    EXPECT_FALSE(s->isInvoking());
    EXPECT_EQ(log->count("[OutcomeScript] Cannot invoke a member that is not one of its "
                         "registered operations"),
              1);
}

TEST_F(NamedCallTest, ADeclaredMessageReachesItsReceiversWithItsArgument) {
    static constexpr Message<int> add{"Add"};
    static constexpr Message<> ping{"Ping"};
    r->gameObject().sendMessage(add, 4);
    r->sendMessage(add, 3);
    r->gameObject().sendMessage(ping);
    // 4 sent through the object and 3 through the component reach the same receiver.
    EXPECT_EQ(r->total, 7);
    EXPECT_EQ(pings(), 1);
}

} // namespace
} // namespace kv::test
