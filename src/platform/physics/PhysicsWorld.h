#pragma once

#include "platform/core/Subsystem.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace kv {

class Collider;
class Component;
class Rigidbody;
class Transform;
struct BodyProxy;
struct ColliderProxy;

// The physics of one World (add it with world.emplaceSubsystem). Each fixed step it
//   1. brings static colliders, kinematic bodies and bodies the game moved by their transform
//      to where their transforms are, and takes the component fields written since,
//   2. steps Bullet once by the fixed step (fast small bodies are swept, so they do not pass
//      through thin targets),
//   3. moves each projectile by one cast of its shape (Rigidbody::projectile),
//   4. writes the dynamic bodies back to their transforms,
//   5. delivers the contact and trigger messages of the step (see ContactTracker).
// Transforms and fields carry change marks, so none of this looks at what did not change.
// Components find it through PhysicsWorld::current() when they are enabled.
class PhysicsWorld : public Subsystem {
public:
    static constexpr float kMinMass = 1e-7f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of the current world; null when it has none.
    static PhysicsWorld* current();

    void fixedStep(float dt) override;

    Vector3 gravity() const;
    void setGravity(Vector3 g);
    // Queries see triggers unless this is off.
    bool queriesHitTriggers = true;
    // Queries first bring colliders up to date with their transforms and fields (the game
    // moves them in update, then casts). Off, queries see the colliders where the last step or
    // syncTransforms left them. Transforms and fields are followed by their change marks, so a
    // sync costs what changed, not what exists.
    bool autoSyncTransforms = true;

    // Nearest hit of the ray within maxDistance on the layers of layerMask.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider within radius of centre, in registration order.
    std::vector<Collider*> overlapSphere(Vector3 centre, float radius, LayerMask layerMask);
    void ignoreCollision(Collider& a, Collider& b, bool ignore);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;
    // Brings everything up to date with its transform and fields now.
    void syncTransforms();

    // Component registration (Collider and Rigidbody call these when enabled and disabled).
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    // Gives Bullet the body's written field values (before forces act on them).
    void refreshBody(Rigidbody& body);
    // The component's fields were written (its Watched fields call these).
    void fieldsWritten(Collider& collider);
    void fieldsWritten(Rigidbody& body);
    // Places the collider's Bullet object where its transform is now (after a character move).
    void syncCollider(Collider& collider);

    btDiscreteDynamicsWorld& bulletWorld();
    std::size_t touchingPairCount() const;
    // Bodies moving as projectiles now.
    std::size_t projectileCount() const;

private:
    struct Impl;
    void attach(ColliderProxy& proxy);
    void detach(ColliderProxy& proxy);
    void rebuildBody(BodyProxy& body);
    void applyBodySettings(BodyProxy& body, float dt);
    // Bullet holds a projectile as a collision object, every other body as a rigid body.
    void addToWorld(BodyProxy& body);
    void removeFromWorld(BodyProxy& body);
    void setProjectile(BodyProxy& body, bool on);
    bool wantsProjectile(const BodyProxy& body) const;
    void moveProjectiles(float dt);
    void syncStatic(ColliderProxy& proxy);
    // Takes the changed transforms and marks the proxies on and below them (of any world).
    static void takeMoved();
    static void markMoved(Component& component);
    // The sync itself: written fields, then changed transforms.
    void syncMoved();
    void forgetLists(ColliderProxy& proxy);
    // Lets Bullet look at the static collider's pairs in the coming step.
    void wake(ColliderProxy& proxy);
    // Takes the collider's own Bullet object out of the world.
    void dropObject(ColliderProxy& proxy);
    void syncBodyFromTransform(BodyProxy& body);
    void writeBack(BodyProxy& body);
    // `fields`: the fields were written; otherwise only the scale may have changed.
    void rebuildShapeIfChanged(ColliderProxy& proxy, bool fields);
    BodyProxy* bodyFor(const Collider& collider) const;
    // This world's colliders on `root` and below, in registration order.
    std::vector<ColliderProxy*> collidersBelow(Transform& root) const;

    std::unique_ptr<Impl> impl_;
};

} // namespace kv
