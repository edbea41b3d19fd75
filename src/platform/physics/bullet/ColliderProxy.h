#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/bullet/ShapeBuild.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <array>
#include <cstdint>
#include <memory>

namespace kv {

class Collider;
struct BodyProxy;

// Bullet-side state of one registered collider. A solid collider on a body is a child of the
// body's compound shape; every other collider (static, trigger) has an object of its own.
struct ColliderProxy {
    static constexpr int kUserIndex = 1;

    Collider* collider = nullptr;
    std::uint64_t id = 0; // registration order: the stable order of events and results
    ShapeBuild build;
    std::array<float, 8> key{};
    Vector3 scale;
    bool trigger = false;
    std::unique_ptr<btCollisionObject> object;
    BodyProxy* body = nullptr;
    int childIndex = -1;
    // Last pose given to Bullet (of the collider's object), to see when the game moved it.
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    // On the physics' lists: moved since the last step (Bullet must look at its pairs again);
    // awake for the coming step; its transform changed since the last sync; its fields were
    // written since the last sync.
    bool moved = false;
    bool awake = false;
    bool dirty = false;
    bool fieldsWritten = false;
    std::size_t slot = 0; // index in the physics' list of colliders
};

} // namespace kv
