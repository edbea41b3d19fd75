#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Watched.h"
#include "platform/math/Vector3.h"

#include <array>

namespace kv {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;
struct ShapeBuild;

// Base of the shapes. It joins the current world's PhysicsWorld while enabled and leaves it
// when disabled or destroyed. Without a Rigidbody on its object or a parent it is static:
// the physics keeps it where its transform is before every step and every query. Written
// fields (they are Watched) are picked up at the same moments.
class Collider : public Behaviour {
    KV_COMPONENT(Collider, Behaviour)

public:
    // Shape centre in the object's local space.
    Watched<Vector3, Collider> center{this, Vector3{}};
    // Reports touches (onTriggerEnter/Exit) instead of colliding.
    Watched<bool, Collider> isTrigger{this, false};

    // The body this collider moves with; null when static.
    Rigidbody* attachedRigidbody() const;

    // Engine side: the shape at the given world scale, and a summary of the fields that
    // shape it (a different summary rebuilds the shape).
    virtual ShapeBuild makeShape(Vector3 scale) const = 0;
    virtual std::array<float, 8> shapeKey() const = 0;

    void onEnable() override;
    void onDisable() override;

    // Engine side: a field of the shape was written.
    void fieldWritten();

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    ColliderProxy* proxy_ = nullptr;
};

} // namespace kv
