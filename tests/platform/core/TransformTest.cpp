/*
 * Exercises transform parenting, sibling order, point conversion and orientation on game objects.
 * Each test declares a World first and then creates its objects through the static
 * GameObject::create. Expected vectors follow by hand from the parent's position, yaw and scale,
 * and are compared within 1e-4 per component.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, ParentingKeepsOrReplacesWorldPlacement) {
    World world;
    GameObject* p = GameObject::create("p");
    p->transform().setPosition({10, 0, 0});
    p->transform().setRotation(Quaternion::euler(0, 90, 0));
    p->transform().setLocalScale({2, 2, 2});

    GameObject* kept = GameObject::create("kept");
    kept->transform().setPosition({10, 0, 5});
    kept->transform().setParent(&p->transform(), true);
    expectNear(kept->transform().position(), {10, 0, 5});
    // The offset from the parent is (0, 0, 5). Undoing the 90 degree yaw turns world +z into local
    // -x, and dividing by the scale of 2 gives -2.5.
    expectNear(kept->transform().localPosition(), {-2.5f, 0, 0});

    GameObject* local = GameObject::create("local");
    local->transform().setPosition({0, 0, 1});
    // With false, (0, 0, 1) is kept as the local position, so the object moves in the world: x
    // becomes 10 + 2 * 1 = 12.
    local->transform().setParent(&p->transform(), false);
    expectNear(local->transform().position(), {12, 0, 0}); // rotated to +x, scaled by 2
    expectNear(local->transform().forward(), {1, 0, 0});

    EXPECT_EQ(p->transform().find("local"), &local->transform());
    EXPECT_EQ(p->transform().child(0), &kept->transform());
    local->transform().setAsFirstSibling();
    EXPECT_EQ(p->transform().child(0), &local->transform());
    expectNear(p->transform().inverseTransformPoint(p->transform().transformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST(TransformTest, LookAtAndRotate) {
    World world;
    Transform& t = GameObject::create("t")->transform();
    t.setPosition({0, 0, 0});
    t.lookAt({5, 0, 0});
    expectNear(t.forward(), {1, 0, 0});
    t.rotate({0, 90, 0}, Space::Self);
    // The object already faces +x, so another quarter turn about its own up axis ends at -z.
    expectNear(t.forward(), {0, 0, -1});
    t.lookAt({0, 10, 0.0f}); // straight up must still give a valid rotation
    expectNear(t.forward(), {0, 1, 0});
}

TEST(TransformTest, ParentingUnderAnInactiveParentDeactivates) {
    World world;
    GameObject* p = GameObject::create("p");
    p->setActive(false);
    GameObject* c = GameObject::create("c");
    EXPECT_TRUE(c->activeInHierarchy());
    // Only the state in the hierarchy follows the parent; the child's own flag must stay set.
    c->transform().setParent(&p->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
}

} // namespace
} // namespace kv
