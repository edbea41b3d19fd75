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
    // On the physics' lists: its transform changed since the last sync; its fields were
    // written since they were last given to Bullet.
    bool dirty = false;
    bool fieldsWritten = false;
    std::size_t slot = 0; // index in the physics' list of bodies
    // Settings as last given to Bullet.
    float mass = -1.0f;
    bool kinematic = false;
    int constraints = -1;
    float damping = -1.0f, angularDamping = -1.0f; // the drags they were worked out from
    float dampingDt = 0.0f;
    bool gravity = false;

    // A projectile: a lone convex shape moved by a cast each step, outside Bullet's solver.
    // Bullet then holds castObject in place of the rigid body.
    bool projectile = false;
    std::unique_ptr<btCollisionObject> castObject;
    bool castStarted = false; // its first step (which looks for what it starts in) is done
    bool movedByGame = false; // the game moved it by its transform since the last step
    btTransform castFrom;     // where it was before the game moved it
    std::vector<ColliderProxy*> touching; // the colliders it touched in the last step

    // The object Bullet holds for this body.
    btCollisionObject& inWorldObject() const {
        return projectile ? *castObject : static_cast<btCollisionObject&>(*body);
    }
    bool inWorld() const {
        return projectile ? castObject && castObject->getBroadphaseHandle() : body->isInWorld();
    }
};

} // namespace kv
