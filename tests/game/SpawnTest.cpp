#include "GameWorldFixture.h"

#include "game/Spawn.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace kv::test {
namespace {

using SpawnTest = GameWorldFixture;

// A shot is let through every collider its shooter's tree has on, and the ones switched off
// are left alone without a complaint.
TEST_F(SpawnTest, AShotIgnoresTheShootersLiveCollidersAndSkipsTheSwitchedOffOnes) {
    GameObject* rig = object("Rig");
    GameObject* drone = object("Drone");
    drone->transform().setParent(&rig->transform());
    auto* body = drone->addComponent<SphereCollider>();
    GameObject* line = object("Fail Line");
    line->transform().setParent(&rig->transform());
    line->addComponent<SphereCollider>();
    line->setActive(false);
    GameObject* shot = object("Shot");
    auto* own = shot->addComponent<SphereCollider>();

    Spawn::ignoreCollisions(*shot, *drone);
    EXPECT_TRUE(Physics::getIgnoreCollision(*own, *body));
    EXPECT_FALSE(logged("Physics: ignoreCollision needs two enabled colliders"));
}

} // namespace
} // namespace kv::test
