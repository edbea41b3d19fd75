/*
 * Carries a body's velocity, force and torque calls to its Bullet body once it has a proxy_.
 * Without one, velocities and instant forces gather in the pending fields and torques are dropped.
 * Setters and pushes first have the world refresh the body, so that fields written just before
 * count, then act on it and wake it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletMath.h"

#include <algorithm>

namespace kv {

KV_REGISTER(Rigidbody) {
    KV_FIELD(mass);
    KV_FIELD(drag);
    KV_FIELD(angularDrag);
    KV_FIELD(useGravity);
    KV_FIELD(isKinematic);
    KV_FIELD(constraints);
    KV_FIELD(projectile);
}

namespace {
// Frozen axes must not move even when the game sets a velocity directly.
Vector3 freeze(Vector3 v, int flags, int xFlag) {
    // The x, y and z flags sit on neighbouring bits, so shifting the x flag reaches the other
    // axes: FreezePositionX is 2, which makes y test 4 and z test 8.
    if (flags & xFlag)
        v.x = 0;
    if (flags & (xFlag << 1))
        v.y = 0;
    if (flags & (xFlag << 2))
        v.z = 0;
    return v;
}
} // namespace

void Rigidbody::onEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::current())
        physics->addBody(*this);
    else
        Log::warning("[Rigidbody] No PhysicsWorld in the current world; " + name() +
                     " is not simulated");
}

void Rigidbody::fieldWritten() {
    if (physics_)
        physics_->fieldsWritten(*this);
}

void Rigidbody::onDisable() {
    if (physics_)
        physics_->removeBody(*this);
}

Vector3 Rigidbody::velocity() const {
    return proxy_ ? toKv(proxy_->body->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(Vector3 v) {
    // Done ahead of both paths, so a pending velocity is frozen too: with FreezePositionY, (3, 5,
    // 0) becomes (3, 0, 0).
    v = freeze(v, constraints, FreezePositionX);
    if (!proxy_) {
        pendingVelocity_ = v;
        return;
    }
    // A set proxy_ is taken to mean that physics_ is set as well.
    physics_->refreshBody(*this);
    proxy_->body->setLinearVelocity(toBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, and would leave it where it
    // is.
    proxy_->body->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? toKv(proxy_->body->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    w = freeze(w, constraints, FreezeRotationX);
    if (!proxy_) {
        pendingAngularVelocity_ = w;
        return;
    }
    physics_->refreshBody(*this);
    proxy_->body->setAngularVelocity(toBt(w));
    proxy_->body->activate();
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    float m = std::max(mass.get(), PhysicsWorld::kMinMass);
    if (!proxy_) {
        // Not simulated yet: the lasting modes have nothing to act on, the instant ones add up.
        if (mode == ForceMode::Impulse)
            pendingVelocity_ += freeze(force / m, constraints, FreezePositionX);
        else if (mode == ForceMode::VelocityChange)
            pendingVelocity_ += freeze(force, constraints, FreezePositionX);
        return;
    }
    physics_->refreshBody(*this);
    if (isKinematic)
        return;
    btRigidBody& b = *proxy_->body;
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(toBt(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides a force by the mass, so multiplying by m first cancels it: m = 4 and an
        // acceleration of 3 make a force of 12.
        b.applyCentralForce(toBt(force * m));
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(toBt(force));
        break;
    case ForceMode::VelocityChange:
        // Setting a velocity bypasses the linear factor that Bullet applies to forces and
        // impulses, so it is multiplied in here.
        b.setLinearVelocity(b.getLinearVelocity() + toBt(force) * b.getLinearFactor());
        break;
    }
    b.activate();
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
    if (!proxy_ || isKinematic)
        return;
    physics_->refreshBody(*this);
    btRigidBody& b = *proxy_->body;
    // The inverse inertia turns torque into angular acceleration; the modes without mass
    // use it only for the direction's weighting, as the engine convention does.
    btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Inverting the inverse inertia gives the inertia itself; Bullet's own product with the
        // inverse then leaves t as the angular acceleration.
        b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
        break;
    }
    b.activate();
}

// Ends in one central push through addForce, so it adds no spin. With radius 10 and the bounds 4
// away, falloff is 0.6 and a force of 500 pushes with 300.
void Rigidbody::addExplosionForce(float explosionForce, Vector3 position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    if (!proxy_ || isKinematic)
        return;
    btVector3 lo, hi;
    proxy_->body->getAabb(lo, hi);
    // Clamping the position into the bounding box gives the box's nearest point; a position inside
    // is its own nearest point, so distance is 0 and the push is full.
    Vector3 nearest = Vector3::max(toKv(lo), Vector3::min(toKv(hi), position));
    float distance = Vector3::distance(nearest, position);
    float falloff = 1.0f;
    if (radius > 0.0f) {
        if (distance >= radius)
            return;
        falloff = 1.0f - distance / radius;
    }
    Vector3 centre = toKv(proxy_->body->getCenterOfMassPosition());
    Vector3 from = position - Vector3::up() * upwardsModifier;
    Vector3 dir = (centre - from).normalized();
    // A source right at the centre gives no direction, so the push goes up.
    if (dir == Vector3::zero())
        dir = Vector3::up();
    addForce(dir * (explosionForce * falloff), mode);
}

bool Rigidbody::isSleeping() const {
    return proxy_ && !proxy_->body->isActive();
}

void Rigidbody::wakeUp() {
    // The argument forces activation, which a plain activate() skips for kinematic bodies.
    if (proxy_)
        proxy_->body->activate(true);
}

} // namespace kv
