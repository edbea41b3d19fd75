#include "PhysicsFixture.h"

#include "platform/physics/CharacterController.h"

namespace kv::test {
namespace {

using CharacterControllerTest = PhysicsFixture;

TEST_F(CharacterControllerTest, WalksOnTheFloorAndStopsAtAWall) {
    box("floor", {0, -0.5f, 0}, {40, 1, 40});
    box("wall", {5, 1, 0}, {1, 4, 10}); // face at x = 4.5
    GameObject* walker = GameObject::create("walker");
    walker->transform().setPosition({0, 1.5f, 0});
    auto* mover = walker->addComponent<CharacterController>();
    int flags = 0;
    for (int i = 0; i < 40; ++i) {
        flags = mover->move({0.3f, -0.2f, 0.05f}); // walk into the wall, a little along it
        steps(1);
    }
    Vector3 p = walker->transform().position();
    EXPECT_NEAR(p.x, 4.0f - mover->skinWidth, 0.02f);
    EXPECT_NEAR(p.y, 1.0f + mover->skinWidth, 0.02f);
    EXPECT_NEAR(p.z, 40 * 0.05f, 0.05f); // slid along the wall
    EXPECT_TRUE(mover->isGrounded());
    EXPECT_EQ(flags, CollidedSides | CollidedBelow);

    mover->move({0, 3, 0}); // off the ground
    EXPECT_FALSE(mover->isGrounded());
}

} // namespace
} // namespace kv::test
