#pragma once

namespace kv {

// Where CharacterController::move touched something, combined with |.
enum CollisionFlags : int {
    CollidedNone = 0,
    CollidedSides = 1 << 0,
    CollidedAbove = 1 << 1,
    CollidedBelow = 1 << 2,
};

} // namespace kv
