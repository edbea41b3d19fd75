#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Watched.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace kv {

class PhysicsWorld;
struct BodyProxy;

// A simulated body. Its solid colliders are those on its object and on children without a body
// of their own; its origin is the object's position (the centre of mass stays there). Written
// fields (they are Watched) are taken before the next step or force. Forces and torques act
// over the next fixed step.
class Rigidbody : public Component {
    KV_COMPONENT(Rigidbody, Component)

public:
    Watched<float, Rigidbody> mass{this, 1.0f};
    // Velocity loss per second: each step keeps 1 / (1 + dt * drag) of it.
    Watched<float, Rigidbody> drag{this, 0.0f};
    Watched<float, Rigidbody> angularDrag{this, 0.05f};
    Watched<bool, Rigidbody> useGravity{this, true};
    // Moved by its transform only; pushes dynamic bodies, is never pushed.
    Watched<bool, Rigidbody> isKinematic{this, false};
    // RigidbodyConstraints flags.
    Watched<int, Rigidbody> constraints{this, RigidbodyConstraints::None};
    // A shot: with one convex collider, each fixed step moves it by one cast of its shape
    // along its velocity (and along any move of its transform) instead of through Bullet's
    // solver. It stops at the first solid collider it meets, which hears of the contact like
    // any other; a body it strikes takes the push. It meets triggers as every body does, and
    // does not turn by itself. For small fast things that end at their first hit.
    Watched<bool, Rigidbody> projectile{this, false};

    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    // (unit: radians per second, about world axes)
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);

    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position`, falling off linearly to nothing at `radius` (measured to the
    // nearest point of the body's bounds; radius 0 pushes at full strength at any distance).
    // The direction is taken from `upwardsModifier` units below the centre, which lifts
    // bodies near the ground.
    void addExplosionForce(float explosionForce, Vector3 position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

    // Engine side: a field was written.
    void fieldWritten();

private:
    friend class PhysicsWorld;
    // Values asked for while the body is not in a physics world, applied when it joins.
    Vector3 pendingVelocity_;
    Vector3 pendingAngularVelocity_;
    PhysicsWorld* physics_ = nullptr;
    BodyProxy* proxy_ = nullptr;
};

} // namespace kv
