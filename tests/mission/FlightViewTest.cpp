/*
 * Checks how the view switcher holds its camera list, keeps one camera active and moves the
 * outside view after its target. The cameras are listed before the first frame, and the target is
 * left unset so that the start has to find the rig.
 */
#include "mission/FlightView.h"
#include "mission/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(FlightViewTest, AddedCamerasGoLastAndTheRigIsTheDefaultTarget) {
    World world;
    GameObject* rig = GameObject::create("Rig");
    rig->addComponent<PlayerManager>();
    GameObject* outside = GameObject::create("Outside");
    auto* view = GameObject::create("Switcher")->addComponent<FlightView>();
    view->Cameras.emplace_back(outside);
    world.frame();
    EXPECT_EQ(view->Target.get(), rig);

    GameObject* cockpit = GameObject::create("Cockpit");
    view->AddCamera(cockpit);
    ASSERT_EQ(view->Cameras.size(), 2u);
    EXPECT_EQ(view->Cameras.back().get(), cockpit);
    EXPECT_TRUE(outside->activeSelf());
    EXPECT_FALSE(cockpit->activeSelf()) << "one camera at a time";
    view->NextCamera();
    EXPECT_TRUE(cockpit->activeSelf());
    EXPECT_FALSE(outside->activeSelf());

    // The outside view closes in behind and above the moving rig.
    view->PreviousCamera();
    rig->transform().setPosition({100, 0, 0});
    // The view approaches its place gradually, so it gets three seconds to settle and half a unit
    // of tolerance.
    world.runSeconds(3);
    Vector3 behind = outside->transform().position() - rig->transform().position();
    EXPECT_NEAR(behind.x, 0, 0.5f);
    EXPECT_NEAR(behind.y, view->FollowHeight, 0.5f);
    EXPECT_NEAR(behind.z, -view->FollowDistance, 0.5f);
}

} // namespace
} // namespace kv::test
