/*
 * Enters a collider into the current PhysicsWorld on enable, passes on field writes while it
 * belongs to one, and takes it out on disable.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/ColliderProxy.h"

namespace kv {

KV_REGISTER(Collider) {
    KV_FIELD(center);
    KV_FIELD(isTrigger);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Without a proxy the result is null, just as for a static collider.
    return proxy_ && proxy_->body ? proxy_->body->rigidbody : nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::current())
        physics->addCollider(*this);
    else
        Log::warning("[" + type().name() + "] No PhysicsWorld in the current world; " + name() +
                     " does not collide");
}

void Collider::fieldWritten() {
    if (physics_)
        physics_->fieldsWritten(*this);
}

void Collider::onDisable() {
    // Uses the stored world, not current(), which may differ by now.
    if (physics_)
        physics_->removeCollider(*this);
}

} // namespace kv
