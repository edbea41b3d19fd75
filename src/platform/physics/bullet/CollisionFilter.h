#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <set>
#include <utility>

namespace kv {

struct ColliderProxy;

// Decides which pairs of Bullet objects Bullet looks at: at least one side must be a
// non-kinematic body or a trigger, a body never meets its own triggers, and pairs the game
// asked to ignore are dropped.
class CollisionFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    bool allows(const btCollisionObject& a, const btCollisionObject& b) const;

    void setIgnored(std::uint64_t a, std::uint64_t b, bool ignored);
    bool isIgnored(std::uint64_t a, std::uint64_t b) const;
    void forget(std::uint64_t id);

    // The collider behind a Bullet object; `child` picks a compound child of a body.
    static ColliderProxy* colliderAt(const btCollisionObject* object, int child);

private:
    static std::pair<std::uint64_t, std::uint64_t> key(std::uint64_t a, std::uint64_t b) {
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }
    bool everyPairIgnored(const btCollisionObject& a, const btCollisionObject& b) const;

    std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_;
};

} // namespace kv
