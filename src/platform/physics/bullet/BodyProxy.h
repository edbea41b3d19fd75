#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/bullet/BulletMath.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class Rigidbody;
class Transform;
struct ColliderProxy;

// Bullet-side state of one registered Rigidbody: a rigid body whose shape is its one solid
// collider, or a compound of its solid colliders (on the body's object and on children without
// a body of their own). What each step reads comes first.
struct BodyProxy {
    static constexpr int kUserIndex = 2;

    // Bullet tells it which bodies it moved in a step, so nothing else is looked at.
    struct Motion : btMotionState {
        BodyProxy* owner = nullptr;
        std::vector<BodyProxy*>* moved = nullptr;
        void getWorldTransform(btTransform& pose) const override {
            pose = owner->body->getWorldTransform();
        }
        void setWorldTransform(const btTransform&) override {
            if (!owner->onMovedList) {
                owner->onMovedList = true;
                moved->push_back(owner);
            }
        }
    };

    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr; // the body's object's
    std::unique_ptr<btRigidBody> body;
    // Bullet body pose relative to the object: a lone collider is the body's shape itself, centred
    // on the body (Bullet sweeps only convex shapes, so fast single-shape bodies stay swept).
    btTransform offset = btTransform::getIdentity();
    bool offsetIsIdentity = true;
    bool kinematic = false;
    // On the physics' lists: moved by Bullet in the last step; the game pushed it or set its
    // velocity; its transform changed since the last sync; its fields were written since they
    // were last given to Bullet.
    bool onMovedList = false;
    bool touched = false;
    bool dirty = false;
    bool fieldsWritten = false;
    // The watches on its transform of its own (the body's and its parts' on that object): with
    // no others, a pose written back needs no change mark.
    int ownWatches = 1;
    // The pose last written to the transform; a different pose means the game moved it.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    // Its velocity before a step, for this step and the next (a step writing back keeps the
    // velocity the next one starts with); before any other step it was at rest.
    Vector3 velocityBeforeStep[2];
    std::uint64_t velocityStep[2] = {0, 0};
    void keepVelocity(std::uint64_t beforeStep) {
        velocityBeforeStep[beforeStep & 1] = toKv(body->getLinearVelocity());
        velocityStep[beforeStep & 1] = beforeStep;
    }
    Vector3 velocityBefore(std::uint64_t step) const {
        return velocityStep[step & 1] == step ? velocityBeforeStep[step & 1] : Vector3::zero();
    }
    Motion motion;

    std::uint64_t id = 0;
    std::size_t slot = 0; // index in the physics' list of bodies
    std::unique_ptr<btCompoundShape> compound;
    // Stands in while the body has no solid collider (it then meets nothing).
    std::unique_ptr<btSphereShape> placeholder;
    std::vector<ColliderProxy*> children;
    // Settings as last given to Bullet.
    float mass = -1.0f;
    int constraints = -1;
    float damping = -1.0f, angularDamping = -1.0f; // the drags they were worked out from
    float dampingDt = 0.0f;

    // A projectile: a lone convex shape moved by a cast each step, outside Bullet's solver.
    // Bullet then holds castObject in place of the rigid body.
    bool projectile = false;
    std::unique_ptr<btCollisionObject> castObject;
    // The sphere its moves are cast with and the move beyond which they are (Bullet's sweep of
    // a fast body: 0.9 and 0.5 of the shape's smallest half-extent).
    std::unique_ptr<btSphereShape> sweep;
    float sweepAbove = 0.0f;
    bool castStarted = false; // its first step (which looks for what it starts in) is done
    bool movedByGame = false; // the game moved it by its transform since the last step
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
