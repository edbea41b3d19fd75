#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kv {

struct ColliderProxy;

// Decides which pairs of Bullet objects Bullet looks at: at least one side must be a
// non-kinematic body or a trigger, a body never meets its own triggers, a projectile (moved by
// casts of its own) meets only triggers, and pairs the game asked to ignore are dropped.
class CollisionFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    bool allows(const btCollisionObject& a, const btCollisionObject& b) const;
    // Whether the projectile `cast` can strike `other` (a solid collider that is not its own).
    bool castMayHit(const btCollisionObject& cast, const btCollisionObject& other) const;

    void setIgnored(std::uint64_t a, std::uint64_t b, bool ignored);
    bool isIgnored(std::uint64_t a, std::uint64_t b) const {
        return !ignored_.empty() && ignored_.count(key(a, b)) != 0;
    }
    // Drops every ignored pair of the collider (it leaves the world).
    void forget(std::uint64_t id);

    // The collider behind a Bullet object; `child` picks a compound child of a body.
    static ColliderProxy* colliderAt(const btCollisionObject* object, int child);
    // Its id (0: none), read from the object itself when it stands for one collider.
    static std::uint64_t colliderIdAt(const btCollisionObject* object, int child);
    // Marks the object as standing for the collider of that id (0: for none or several).
    static void setColliderId(btCollisionObject& object, std::uint64_t id);

private:
    struct PairKey {
        std::uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const {
            return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b);
        }
    };
    static PairKey key(std::uint64_t a, std::uint64_t b) {
        return a < b ? PairKey{a, b} : PairKey{b, a};
    }
    bool everyPairIgnored(const btCollisionObject& a, const btCollisionObject& b) const;

    std::unordered_set<PairKey, PairHash> ignored_;
    // Each collider's partners in ignored_, so a collider that leaves costs its own pairs.
    std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> partners_;
};

} // namespace kv
