/*
 * Moves an upright capsule through the physics world by sweeping it along the motion and sliding
 * on what it hits. Each call to move() builds the capsule at the current scale, runs a few sweeps
 * through SweepCallback, then writes the transform, syncs the collider and records grounded state
 * and velocity.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/CollisionFilter.h"
#include "platform/physics/bullet/ShapeBuild.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace kv {

KV_REGISTER(CharacterController) {
    KV_FIELD(radius);
    KV_FIELD(height);
    KV_FIELD(slopeLimit);
    KV_FIELD(skinWidth);
    KV_OP(move);
}

namespace {

// Closest solid hit that is not part of the moving object.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const GameObject& self)
        : ClosestConvexResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Rejects objects without contact response early, before the costlier shape test.
        return o->hasContactResponse() && ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // For a compound shape Bullet passes the child index in m_triangleIndex; it is needed to
        // find which collider was hit.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = CollisionFilter::colliderAt(r.m_hitCollisionObject, child);
        if (c && (c->trigger || &c->collider->gameObject() == &self))
            return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const GameObject& self;
};

} // namespace

ShapeBuild CharacterController::makeShape(Vector3 scale) const {
    return CapsuleCollider::capsule(radius, height, 1, center, scale);
}

std::array<float, 8> CharacterController::shapeKey() const {
    return {center->x, center->y, center->z, radius, height, 0, 0, 0};
}

int CharacterController::move(Vector3 motion) {
    Transform& t = transform();
    Vector3 start = t.position();
    PhysicsWorld* physics = PhysicsWorld::current();
    int flags = CollidedNone;
    if (!physics || !enabled()) {
        t.setPosition(start + motion);
        return flags;
    }
    ShapeBuild sweep = makeShape(t.lossyScale());
    // The cast holds because capsule() makes only convex capsule shapes. sweep owns the shape and
    // must outlive the loop.
    auto& shape = static_cast<btConvexShape&>(*sweep.shape);
    Vector3 centre = start + sweep.offset;
    Vector3 remaining = motion;
    const float groundCos = std::cos(slopeLimit * Mathf::Deg2Rad);
    // A few slides cover a corner (wall then floor); what is left after that is dropped.
    for (int i = 0; i < 4; ++i) {
        float length = remaining.magnitude();
        // Also ends a zero motion before any sweep, so such a move reports no contact and clears
        // grounded_.
        if (length < 1e-6f)
            break;
        Vector3 dir = remaining / length;
        // Sweeps skinWidth further than asked, so a surface just beyond the end is noticed and the
        // gap kept.
        btVector3 from = toBt(centre), to = toBt(centre + dir * (length + skinWidth));
        SweepCallback cb(from, to, gameObject());
        physics->bulletWorld().convexSweepTest(&shape,
                                               btTransform(btQuaternion::getIdentity(), from),
                                               btTransform(btQuaternion::getIdentity(), to), cb);
        if (!cb.hasHit()) {
            centre += remaining;
            break;
        }
        // With length 1, skin 0.02 and a hit at fraction 0.5, travel is 0.5 * 1.02 - 0.02 = 0.49.
        // A hit already within the skin would give a negative value, hence the floor of 0.
        float travel = std::max(
            static_cast<float>(cb.m_closestHitFraction) * (length + skinWidth) - skinWidth, 0.0f);
        centre += dir * travel;
        Vector3 normal = toKv(cb.m_hitNormalWorld).normalized();
        // At slopeLimit 45, groundCos is about 0.707: a flat floor (normal.y 1) counts as below, a
        // wall (0) as a side.
        if (normal.y >= groundCos)
            flags |= CollidedBelow;
        else if (normal.y <= -groundCos)
            flags |= CollidedAbove;
        else
            flags |= CollidedSides;
        remaining = Vector3::projectOnPlane(remaining - dir * travel, normal);
    }
    t.setPosition(centre - sweep.offset);
    physics->syncCollider(*this);
    // Flags add up over all slides, so ground met by an earlier slide still counts.
    grounded_ = (flags & CollidedBelow) != 0;
    float dt = Time::deltaTime();
    // Uses the distance really covered, not the motion asked for; with no game time passing it is
    // zero rather than a division by zero.
    velocity_ = dt > 0.0f ? (t.position() - start) / dt : Vector3::zero();
    return flags;
}

} // namespace kv
