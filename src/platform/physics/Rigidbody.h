#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace kv {

class PhysicsWorld;
struct BodyProxy;

// A simulated body. Its solid colliders are those on its object and on children without a body
// of their own; its origin is the object's position (the centre of mass stays there). The
// fields are read before every step. Forces and torques act over the next fixed step.
class Rigidbody : public Component {
    KV_COMPONENT(Rigidbody, Component)

public:
    float mass = 1.0f;
    // Velocity loss per second: each step keeps 1 / (1 + dt * drag) of it.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Moved by its transform only; pushes dynamic bodies, is never pushed.
    bool isKinematic = false;
    // RigidbodyConstraints flags.
    int constraints = RigidbodyConstraints::None;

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

private:
    friend class PhysicsWorld;
    // Values asked for while the body is not in a physics world, applied when it joins.
    Vector3 pendingVelocity_;
    Vector3 pendingAngularVelocity_;
    PhysicsWorld* physics_ = nullptr;
    BodyProxy* proxy_ = nullptr;
};

} // namespace kv
