#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionFlags.h"

namespace kv {

// An upright capsule moved only by move(): it slides along what it meets instead of passing
// through, and is grounded while the last move ended on a surface no steeper than slopeLimit.
// Other bodies see it as a static collider that the game moves.
class CharacterController : public Collider {
    KV_COMPONENT(CharacterController, Collider)

public:
    Watched<float, Collider> radius{this, 0.5f};
    Watched<float, Collider> height{this, 2.0f};
    // (unit: degrees from horizontal)
    float slopeLimit = 45.0f;
    // Gap kept to surfaces so the next sweep does not start inside them. (unit: world units)
    float skinWidth = 0.02f;

    // Moves the object by `motion` (world units), stopping and sliding at solid colliders.
    // Returns where it touched (CollisionFlags).
    int move(Vector3 motion);
    bool isGrounded() const { return grounded_; }
    // Velocity of the last move. (unit: world units per second of game time)
    Vector3 velocity() const { return velocity_; }

    ShapeBuild makeShape(Vector3 scale) const override;
    std::array<float, 8> shapeKey() const override;

private:
    bool grounded_ = false;
    Vector3 velocity_;
};

} // namespace kv
