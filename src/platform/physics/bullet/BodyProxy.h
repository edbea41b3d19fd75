#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class Rigidbody;
struct ColliderProxy;

// Bullet-side state of one registered Rigidbody: a rigid body whose shape is its one solid
// collider, or a compound of its solid colliders (on the body's object and on children without
// a body of their own).
struct BodyProxy {
    static constexpr int kUserIndex = 2;

    Rigidbody* rigidbody = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    // Stands in while the body has no solid collider (it then meets nothing).
    std::unique_ptr<btSphereShape> placeholder;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;
    // Bullet body pose relative to the object: a lone collider is the body's shape itself, centred
    // on the body (Bullet sweeps only convex shapes, so fast single-shape bodies stay swept).
    btTransform offset = btTransform::getIdentity();
    // The pose last written to the transform; a different pose means the game moved it.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    Vector3 velocityBeforeStep;
    // On the physics' list: its transform changed since the last sync.
    bool dirty = false;
    // Settings as last given to Bullet.
    float mass = -1.0f;
    bool kinematic = false;
    int constraints = -1;
};

} // namespace kv
