/*
 * Drives a World frame by frame and compares the calls its components get with an expected list.
 * Recorder components write these calls to one static journal, and take() returns and empties it,
 * so a comparison covers what happened since the last one. Within a frame the starts come first,
 * then the updates, then the late updates, and components are called in the order in which they
 * were added. Destroying takes effect at the end of the frame, or after a given delay.
 */
#include "Recorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives a test, so the lines of the previous one have to go.
    void SetUp() override { Recorder::journal().clear(); }
    // Returns what was written since the last call, fixed steps left out.
    Journal take() {
        Journal j = Recorder::journal();
        Recorder::journal().clear();
        // The number of fixed steps differs from frame to frame (60 frames give 50 steps), so they
        // would upset the exact lists.
        std::erase_if(j, [](const std::string& s) { return s.ends_with(".fixed"); });
        return j;
    }
    World world;
};

TEST_F(LifecycleTest, OrderAcrossActivationChanges) {
    GameObject* parent = GameObject::create("p");
    GameObject* child = GameObject::create("c");
    child->transform().setParent(&parent->transform());
    parent->setActive(false);
    parent->addComponent<Recorder>();
    child->addComponent<Recorder>();
    EXPECT_EQ(take(), Journal{}) << "nothing wakes under an inactive object";

    parent->setActive(true);
    // An object is woken and enabled before the next one gets its turn, parent before child; start
    // waits for the frame.
    EXPECT_EQ(take(), (Journal{"p.awake", "p.enable", "c.awake", "c.enable"}));
    world.frame();
    EXPECT_EQ(take(), (Journal{"p.start", "c.start", "p.update", "c.update", "p.late", "c.late"}));

    // Child first, so that its own flag is off too. Turning that flag back on under the inactive
    // parent is silent, and the parent's activation then enables both.
    child->setActive(false);
    parent->setActive(false);
    EXPECT_EQ(take(), (Journal{"c.disable", "p.disable"}));
    child->setActive(true); // parent still inactive: nothing changes for the child
    EXPECT_EQ(take(), Journal{});
    parent->setActive(true);
    EXPECT_EQ(take(), (Journal{"p.enable", "c.enable"})) << "awake and start run once only";

    // Disables the component, not the object, so the child goes on.
    parent->getComponent<Recorder>()->setEnabled(false);
    world.frame();
    EXPECT_EQ(take(), (Journal{"p.disable", "c.update", "c.late"}));
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    GameObject::create("f")->addComponent<Recorder>();
    world.runFrames(60); // one second at 60 fps: 50 steps of 0.02 s
    // Read directly, since take() would drop the fixed steps counted here.
    Journal j = Recorder::journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "f.fixed"), 50);
    Recorder::journal().clear();
    // At scale 0 game time stands still and no step falls due, while update still runs once a
    // frame.
    Time::setTimeScale(0.0f);
    world.runFrames(60);
    j = Recorder::journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "f.fixed"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "f.update"), 60);
}

TEST_F(LifecycleTest, DestructionAndCreationDuringAnotherUpdate) {
    // Created before the killer, so its update has already run when it is destroyed, and its late
    // call is what it loses.
    GameObject* victim = GameObject::create("v");
    victim->addComponent<Recorder>();
    Ref<GameObject> victimRef(victim);
    GameObject* killer = GameObject::create("k");
    killer->addComponent<Recorder>()->onUpdate = [&](Recorder& self) {
        // Frame 1 delivers the starts; the work is done in frame 2, when both objects are running.
        if (Time::frameCount() != 2)
            return;
        world.destroy(*victim);
        GameObject::create("n")->addComponent<Recorder>();
        EXPECT_TRUE(victimRef) << "a destroyed object stays reachable until the frame ends";
        self.onUpdate = nullptr;
    };
    world.frame();
    take();
    world.frame();
    // The new one wakes at once and starts next frame; the victim skips the rest of
    // this frame (it comes after the killer) and goes at the end of the frame.
    EXPECT_EQ(take(), (Journal{"v.update", "k.update", "n.awake", "n.enable", "k.late", "v.disable",
                               "v.destroy"}));
    EXPECT_FALSE(victimRef);
    world.frame();
    EXPECT_EQ(take(), (Journal{"n.start", "k.update", "n.update", "k.late", "n.late"}));
}

// A component with no frame hooks of its own, in numbers.
class Bystander : public Behaviour {
    KV_COMPONENT(Bystander, Behaviour)
};
// Registered without operations; it serves to fill places between the recorders.
KV_REGISTER(Bystander) {}

TEST_F(LifecycleTest, FrameCallsKeepCreationOrderThroughChurn) {
    GameObject* a = GameObject::create("a");
    a->addComponent<Recorder>();
    GameObject* b = GameObject::create("b");
    b->addComponent<Recorder>();
    GameObject::create("c")->addComponent<Recorder>();
    world.frame();
    // Hundreds come and go around the recorders, enough to close the gaps they leave.
    std::vector<GameObject*> crowd;
    // These stand between c and d in creation order. Removing them and b must not change the order
    // of the rest.
    for (int i = 0; i < 600; ++i) {
        crowd.push_back(GameObject::create("x"));
        crowd.back()->addComponent<Bystander>();
    }
    GameObject::create("d")->addComponent<Recorder>();
    world.frame();
    for (GameObject* o : crowd)
        world.destroy(*o);
    world.destroy(*b);
    a->addComponent<Recorder>(); // on an old object, yet the newest component
    world.frame();
    take();
    world.frame();
    // a shows up twice: its second component was added after d's, and the order goes by component,
    // not by object.
    EXPECT_EQ(take(), (Journal{"a.update", "c.update", "d.update", "a.update", "a.late", "c.late",
                               "d.late", "a.late"}));
    GameObject::create("e")->addComponent<Bystander>(); // a class known to lack every hook
    GameObject::create("f")->addComponent<Recorder>();
    world.frame();
    // f was woken and enabled when it was added, before the frame, and takes the last place in
    // each phase.
    EXPECT_EQ(take(),
              (Journal{"f.awake", "f.enable", "f.start", "a.update", "c.update", "d.update",
                       "a.update", "f.update", "a.late", "c.late", "d.late", "a.late", "f.late"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenAndDelayedDestroyWaits) {
    GameObject* parent = GameObject::create("p");
    GameObject* child = GameObject::create("c");
    child->transform().setParent(&parent->transform());
    child->addComponent<Recorder>();
    Ref<GameObject> childRef(child);
    // 0.5 s is 30 frames at 60 fps. 29 frames are 0.483 s and 31 are 0.517 s, which leaves one
    // frame of room on either side.
    world.destroy(*parent, 0.5f);
    world.runFrames(29);
    EXPECT_TRUE(childRef);
    world.runFrames(2);
    EXPECT_FALSE(childRef);
    // Counts parent and child; the child was not destroyed by a call of its own.
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* o = GameObject::create("o");
    Recorder* r = o->addComponent<Recorder>();
    Ref<Recorder> ref(r);
    world.frame();
    take();
    // Takes the component and leaves its object; the effect is checked after the next frame.
    world.destroy(*r);
    world.frame();
    EXPECT_EQ(take(), (Journal{"o.disable", "o.destroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, MessagesReachEveryComponentAndNeedNoReceiver) {
    GameObject* o = GameObject::create("o");
    Recorder* a = o->addComponent<Recorder>();
    Recorder* b = o->addComponent<Recorder>();
    o->sendMessage("Add", 3);
    o->sendMessage("Scale", 2); // an int where a float is taken converts
    o->sendMessage("NobodyListens", 1);
    // Both components take the 3, so the sum is 6; a single receiver would leave it at 3.
    EXPECT_EQ(a->total + b->total, 6);
    EXPECT_FLOAT_EQ(b->scale, 2.0f);
}

TEST_F(LifecycleTest, ApplicationFocusReachesActiveComponentsOnly) {
    // A local class without KV_COMPONENT, handed over as a finished instance.
    struct Focus : Recorder {
        void onApplicationFocus(bool f) override {
            Recorder::journal().push_back(f ? "in" : "out");
        }
    };
    GameObject* on = GameObject::create("on");
    on->addComponent(std::make_unique<Focus>());
    GameObject* off = GameObject::create("off");
    off->addComponent(std::make_unique<Focus>());
    off->setActive(false);
    take();
    world.setApplicationFocus(false);
    // One line, from the active object; the inactive one is left out.
    EXPECT_EQ(take(), Journal{"out"});
}

} // namespace
} // namespace kv::test
