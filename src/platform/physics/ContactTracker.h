#pragma once

#include "platform/physics/PhysicsEvent.h"

#include <cstdint>
#include <vector>

class btPersistentManifold;

namespace kv {

class BulletDynamicsWorld;
class CollisionFilter;
struct ColliderProxy;

// Keeps the collider pairs that touch and turns changes between steps into messages: contact
// begins, trigger entered, trigger left. Pairs are ordered by the colliders' registration
// order, so the messages come in the same order on every run.
class ContactTracker {
public:
    // Points farther apart than this do not touch yet. (unit: world units)
    static constexpr float kTouchDistance = 0.01f;

    // A touch found outside Bullet's manifolds (a projectile's cast) for the coming update:
    // `normal` points from `b` towards `a`.
    void addTouch(ColliderProxy& a, ColliderProxy& b, Vector3 point, Vector3 normal);
    // After step `step`: the pairs that ended (trigger exits) and then those that began.
    std::vector<PhysicsEvent> update(BulletDynamicsWorld& world, const CollisionFilter& filter,
                                     std::uint64_t step);
    // The collider leaves the world: its trigger pairs end now, told to the other side only.
    std::vector<PhysicsEvent> forget(const ColliderProxy& collider);
    std::size_t touchingCount() const { return touching_.size(); }

    // Calls the hooks of every component on both sides (and on the object of a body that
    // owns the collider). A side whose object is being destroyed hears nothing.
    static void deliver(const std::vector<PhysicsEvent>& events);

private:
    struct Touch {
        std::uint64_t a = 0, b = 0;
        Ref<Collider> ca, cb;
        bool trigger = false;
    };
    // A touching pair seen in one manifold (its points are read only when the pair is new)
    // or found by a cast. Ids only, so that a pair that goes on touching never reads the
    // proxies behind it.
    struct Found {
        std::uint64_t ia, ib;
        const btPersistentManifold* manifold; // null for a cast's touch
        int index;                            // the manifold's first point of the pair
        bool swapped;                         // a is the manifold's second body
        bool asleep;                          // both sides sleep: it only keeps a touch
        ColliderProxy* a;                     // a cast's touch: its sides and its point
        ColliderProxy* b;
        PhysicsEvent::Point point;
    };
    std::vector<Touch> touching_; // sorted by (a, b)
    std::vector<Found> found_;    // this step's, reused
};

} // namespace kv
