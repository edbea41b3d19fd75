#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyProxy.h"
#include "platform/physics/bullet/BulletDynamicsWorld.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/CollisionFilter.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

// Sections: [setup] [registration] [bodies] [sync] [step] [projectiles] [queries]

namespace kv {

namespace {
// Ray ends farther than this lose float precision in the hit distance.
constexpr float kLongestRay = 1e6f;

bool samePose(Vector3 p, Quaternion q, Vector3 p2, Quaternion q2) {
    return p == p2 && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

btTransform shapePose(const ColliderProxy& c, Vector3 position, Quaternion rotation) {
    return toBt(position + rotation * c.build.offset, rotation * c.build.rotation);
}

// Bullet keeps (1 - d)^dt of the velocity per step; the engine convention keeps 1 / (1 + dt drag).
btScalar bulletDamping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f)
        return 0;
    return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 axisFactor(int flags, int xFlag) {
    return {flags & xFlag ? 0.0f : 1.0f, flags & (xFlag << 1) ? 0.0f : 1.0f,
            flags & (xFlag << 2) ? 0.0f : 1.0f};
}
} // namespace

// ---- [setup] -----------------------------------------------------------------

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BulletDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    CollisionFilter filter;
    ContactTracker contacts;
    // Every registered collider and body (each knows its slot, so leaving costs nothing).
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    // Proxies whose transforms changed, whose fields were written, static colliders awake for
    // the coming step and those moved since the last one.
    std::vector<ColliderProxy*> dirtyColliders;
    std::vector<BodyProxy*> dirtyBodies;
    std::vector<ColliderProxy*> writtenColliders;
    std::vector<BodyProxy*> writtenBodies;
    std::vector<ColliderProxy*> awake;
    std::vector<ColliderProxy*> movedStatics;
    std::vector<BodyProxy*> projectiles; // registration order
    // Bodies Bullet moved in the last step (in its order) and those the game pushed or set the
    // velocity of since the last step.
    std::vector<BodyProxy*> movedBodies;
    std::vector<BodyProxy*> touchedBodies;
    std::uint64_t step = 0; // steps so far
    std::uint64_t nextId = 1;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float lastDt = 0.02f;
};

namespace {
template <class P> void eraseSlot(std::vector<std::unique_ptr<P>>& list, P& p) {
    const std::size_t i = p.slot;
    if (i + 1 != list.size()) {
        std::swap(list[i], list.back());
        list[i]->slot = i;
    }
    list.pop_back();
}
} // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    // Pairs of what moved are found in one walk of the trees as the step begins, not in a walk
    // for each object as it moves (patrols and shots move hundreds a step).
    impl_->broadphase.m_deferedcollide = true;
    // Static colliders that did not move keep their bounds; moved ones are updated one by one.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->world.setGravity(toBt(impl_->gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive us (a subsystem the world does not own) must not call back.
    for (auto& c : impl_->colliders) {
        if (c->object)
            impl_->world.removeCollisionObject(c->object.get());
        c->collider->transform().watch(false);
        c->collider->physics_ = nullptr;
        c->collider->proxy_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        removeFromWorld(*b);
        b->rigidbody->transform().watch(false);
        b->rigidbody->physics_ = nullptr;
        b->rigidbody->proxy_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current() {
    World* w = World::current();
    return w ? w->findSubsystem<PhysicsWorld>() : nullptr;
}

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(Vector3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));
    for (auto& b : impl_->bodies)
        b->body->setGravity(b->rigidbody->useGravity && !b->kinematic ? toBt(g)
                                                                      : btVector3(0, 0, 0));
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    return impl_->world;
}

std::size_t PhysicsWorld::touchingPairCount() const {
    return impl_->contacts.touchingCount();
}

std::size_t PhysicsWorld::projectileCount() const {
    return impl_->projectiles.size();
}

// ---- [registration] ------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.proxy_)
        return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->id = impl_->nextId++;
    proxy->key = collider.shapeKey();
    proxy->scale = collider.transform().lossyScale();
    proxy->trigger = collider.isTrigger;
    proxy->build = collider.makeShape(proxy->scale);
    collider.proxy_ = proxy.get();
    collider.physics_ = this;
    ColliderProxy& p = *proxy;
    p.slot = impl_->colliders.size();
    impl_->colliders.push_back(std::move(proxy));
    collider.transform().watch(true);
    attach(p);
}

void PhysicsWorld::fieldsWritten(Collider& collider) {
    ColliderProxy* c = collider.proxy_;
    if (c && collider.physics_ == this && !c->fieldsWritten) {
        c->fieldsWritten = true;
        impl_->writtenColliders.push_back(c);
    }
}

void PhysicsWorld::fieldsWritten(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (b && rb.physics_ == this && !b->fieldsWritten) {
        b->fieldsWritten = true;
        impl_->writtenBodies.push_back(b);
    }
}

void PhysicsWorld::removeCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy)
        return;
    std::vector<PhysicsEvent> exits = impl_->contacts.forget(*proxy);
    detach(*proxy);
    forgetLists(*proxy);
    collider.transform().watch(false);
    impl_->filter.forget(proxy->id);
    collider.proxy_ = nullptr;
    collider.physics_ = nullptr;
    for (BodyProxy* b : impl_->projectiles)
        if (!b->touching.empty())
            std::erase(b->touching, proxy);
    eraseSlot(impl_->colliders, *proxy);
    // The collider is still alive here (we are in its onDisable), so the side that stays can
    // be told it left.
    ContactTracker::deliver(exits);
}

BodyProxy* PhysicsWorld::bodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().getComponent<Rigidbody>();
        if (rb && rb->proxy_ && rb->physics_ == this)
            return rb->proxy_;
    }
    return nullptr;
}

void PhysicsWorld::attach(ColliderProxy& c) {
    c.body = bodyFor(*c.collider);
    if (c.body && !c.trigger) {
        c.body->children.push_back(&c);
        rebuildBody(*c.body);
        return;
    }
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.build.shape.get());
    // Kinematic, so that a static collider the game moves wakes the bodies it touches.
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.object->setUserPointer(&c);
    c.object->setUserIndex(ColliderProxy::kUserIndex);
    CollisionFilter::setColliderId(*c.object, c.id);
    const Transform& t = c.collider->transform();
    c.syncedPosition = t.position();
    c.syncedRotation = t.rotation();
    c.object->setWorldTransform(shapePose(c, c.syncedPosition, c.syncedRotation));
    wake(c);
    impl_->world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::detach(ColliderProxy& c) {
    if (c.object) {
        dropObject(c);
    } else if (c.body) {
        std::erase(c.body->children, &c);
        c.childIndex = -1;
        rebuildBody(*c.body);
    }
    c.body = nullptr;
}

void PhysicsWorld::rebuildShapeIfChanged(ColliderProxy& c, bool fields) {
    Collider& collider = *c.collider;
    Vector3 scale = collider.transform().lossyScale();
    if (fields && collider.isTrigger != c.trigger) {
        detach(c);
        c.trigger = collider.isTrigger;
        attach(c);
    }
    std::array<float, 8> key = fields ? collider.shapeKey() : c.key;
    if (key == c.key && scale == c.scale)
        return;
    // Pairs cache collision algorithms made for the old shape, so the object leaves the world
    // while the shape changes.
    detach(c);
    c.key = key;
    c.scale = scale;
    c.build = collider.makeShape(scale);
    attach(c);
}

// ---- [bodies] ------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.proxy_)
        return;
    auto proxy = std::make_unique<BodyProxy>();
    BodyProxy& b = *proxy;
    b.rigidbody = &rb;
    b.id = impl_->nextId++;
    b.placeholder = std::make_unique<btSphereShape>(0.05f);
    b.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.placeholder.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.transform = &rb.transform();
    b.motion.owner = &b;
    b.motion.moved = &impl_->movedBodies;
    b.body->setUserPointer(&b);
    b.body->setUserIndex(BodyProxy::kUserIndex);
    b.writtenPosition = rb.transform().position();
    b.writtenRotation = rb.transform().rotation();
    btTransform pose = toBt(b.writtenPosition, b.writtenRotation);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setMotionState(&b.motion);
    b.kinematic = rb.isKinematic;
    rb.proxy_ = &b;
    rb.physics_ = this;
    rb.transform().watch(true);
    b.slot = impl_->bodies.size();
    impl_->bodies.push_back(std::move(proxy));
    rebuildBody(b);
    applyBodySettings(b, impl_->lastDt);
    rb.setVelocity(rb.pendingVelocity_);
    rb.setAngularVelocity(rb.pendingAngularVelocity_);
    rb.pendingVelocity_ = rb.pendingAngularVelocity_ = Vector3::zero();
    // Colliders that joined before the body become its parts.
    for (ColliderProxy* c : collidersBelow(rb.transform()))
        if (c->body != &b && bodyFor(*c->collider) == &b) {
            detach(*c);
            attach(*c);
        }
}

std::vector<ColliderProxy*> PhysicsWorld::collidersBelow(Transform& root) const {
    std::vector<ColliderProxy*> out;
    std::vector<Transform*> open{&root};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        for (const auto& component : t->gameObject().components())
            if (component->type().isA(Collider::staticType())) {
                auto& c = static_cast<Collider&>(*component);
                if (c.proxy_ && c.physics_ == this)
                    out.push_back(c.proxy_);
            }
        open.insert(open.end(), t->children().begin(), t->children().end());
    }
    // Registration order, as everywhere else.
    std::sort(out.begin(), out.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    return out;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b)
        return;
    rb.pendingVelocity_ = toKv(b->body->getLinearVelocity());
    rb.pendingAngularVelocity_ = toKv(b->body->getAngularVelocity());
    removeFromWorld(*b);
    setProjectile(*b, false);
    rb.transform().watch(false);
    if (b->dirty)
        std::erase(impl_->dirtyBodies, b);
    if (b->fieldsWritten)
        std::erase(impl_->writtenBodies, b);
    if (b->onMovedList)
        std::erase(impl_->movedBodies, b);
    if (b->touched)
        std::erase(impl_->touchedBodies, b);
    rb.proxy_ = nullptr;
    rb.physics_ = nullptr;
    std::vector<ColliderProxy*> parts = collidersBelow(rb.transform());
    std::erase_if(parts, [&](const ColliderProxy* c) { return c->body != b; });
    b->children.clear();
    for (ColliderProxy* c : parts) {
        if (c->object)
            dropObject(*c);
        c->body = nullptr;
        c->childIndex = -1;
        attach(*c);
    }
    eraseSlot(impl_->bodies, *b);
}

void PhysicsWorld::addToWorld(BodyProxy& b) {
    if (!b.projectile) {
        impl_->world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
        return;
    }
    // Bullet's step works on every rigid body in the world (kinematic ones get the velocity of
    // their last move), so a projectile is a plain object there and its rigid body, which keeps
    // velocity, mass and forces, stays out.
    if (!b.castObject)
        b.castObject = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *b.castObject;
    o.setCollisionShape(b.body->getCollisionShape());
    o.setWorldTransform(b.body->getWorldTransform());
    o.setInterpolationWorldTransform(b.body->getWorldTransform());
    o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    o.setUserPointer(&b);
    o.setUserIndex(BodyProxy::kUserIndex);
    o.setUserIndex2(b.body->getUserIndex2());
    // Awake, so that sleeping triggers still see it.
    o.forceActivationState(DISABLE_DEACTIVATION);
    impl_->world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::removeFromWorld(BodyProxy& b) {
    if (!b.inWorld())
        return;
    if (b.projectile)
        impl_->world.removeCollisionObject(b.castObject.get());
    else
        impl_->world.removeRigidBody(b.body.get());
}

void PhysicsWorld::setProjectile(BodyProxy& b, bool on) {
    if (b.projectile == on)
        return;
    b.projectile = on;
    b.castStarted = b.movedByGame = false;
    b.touching.clear();
    auto& list = impl_->projectiles;
    if (on)
        list.insert(
            std::lower_bound(list.begin(), list.end(), &b,
                             [](const BodyProxy* x, const BodyProxy* y) { return x->id < y->id; }),
            &b);
    else
        std::erase(list, &b);
    b.mass = -1.0f; // flags and mass follow the mode
}

bool PhysicsWorld::wantsProjectile(const BodyProxy& b) const {
    const Rigidbody& rb = *b.rigidbody;
    return rb.projectile && !rb.isKinematic && b.children.size() == 1 &&
           b.children.front()->build.shape->isConvex();
}

void PhysicsWorld::rebuildBody(BodyProxy& b) {
    if (!b.rigidbody->proxy_)
        return; // being removed
    btRigidBody& body = *b.body;
    removeFromWorld(b);
    const Transform& t = b.rigidbody->transform();
    btTransform objectPose = toBt(t.position(), t.rotation());
    btTransform inverse = objectPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ColliderProxy& c = *b.children[i];
        const Transform& ct = c.collider->transform();
        compound->addChildShape(inverse * shapePose(c, ct.position(), ct.rotation()),
                                c.build.shape.get());
        c.childIndex = static_cast<int>(i);
    }
    btCollisionShape* shape = compound.get();
    b.offset = btTransform::getIdentity();
    if (b.children.empty()) {
        shape = b.placeholder.get();
    } else if (b.children.size() == 1) {
        shape = b.children.front()->build.shape.get();
        b.offset = compound->getChildTransform(0);
    }
    b.offsetIsIdentity = b.offset == btTransform::getIdentity();
    CollisionFilter::setColliderId(body, b.children.size() == 1 ? b.children.front()->id : 0);
    b.ownWatches = 1;
    for (const ColliderProxy* c : b.children)
        b.ownWatches += &c->collider->transform() == b.transform;
    body.setCollisionShape(shape);
    body.setWorldTransform(objectPose * b.offset);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    b.compound = std::move(compound);
    b.mass = -1.0f; // mass properties follow the new shape
    b.constraints = -1;
    setProjectile(b, wantsProjectile(b));
    applyBodySettings(b, impl_->lastDt);

    // Sweep fast bodies so they cannot pass through thin things between two steps: a body
    // that moves more than half its smallest half-extent in a step is swept with a sphere
    // that fits inside it. Bullet sweeps convex shapes only, so a compound body is not swept.
    float smallest = 0.0f;
    if (shape->isConvex() && !b.children.empty()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        smallest = static_cast<float>(std::min({half.x(), half.y(), half.z()}));
    }
    if (b.projectile) {
        b.sweep = smallest > 0.0f ? std::make_unique<btSphereShape>(smallest * 0.9f) : nullptr;
        b.sweepAbove = smallest * 0.5f;
        smallest = 0.0f; // casts of its own
    }
    body.setCcdMotionThreshold(smallest * 0.5f);
    body.setCcdSweptSphereRadius(smallest * 0.9f);
    addToWorld(b);
}

void PhysicsWorld::refreshBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b || rb.physics_ != this)
        return;
    if (!b->touched) {
        b->touched = true;
        impl_->touchedBodies.push_back(b);
    }
    if (b->fieldsWritten) {
        b->fieldsWritten = false; // stays on the list, which skips it
        applyBodySettings(*b, impl_->lastDt);
    }
}

void PhysicsWorld::applyBodySettings(BodyProxy& b, float dt) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const bool projectile = wantsProjectile(b);
    if (rb.isKinematic != b.kinematic || projectile != b.projectile) {
        // The filter pairs kinematic bodies and projectiles differently: the body meets the
        // world anew.
        const bool inWorld = b.inWorld();
        removeFromWorld(b);
        b.kinematic = rb.isKinematic;
        b.mass = -1.0f;
        setProjectile(b, projectile);
        applyBodySettings(b, dt);
        if (inWorld)
            addToWorld(b);
        return;
    }
    if (b.mass != rb.mass) {
        b.mass = rb.mass;
        int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags);
            btScalar m = std::max(rb.mass.get(), kMinMass);
            btVector3 inertia(0, 0, 0);
            body.getCollisionShape()->calculateLocalInertia(m, inertia);
            body.setMassProps(m, inertia);
            body.forceActivationState(ACTIVE_TAG);
        }
        body.updateInertiaTensor();
    }
    if (b.constraints != rb.constraints) {
        b.constraints = rb.constraints;
        body.setLinearFactor(axisFactor(rb.constraints, FreezePositionX));
        body.setAngularFactor(axisFactor(rb.constraints, FreezeRotationX));
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        // Bullet applies the factors when forces are added; redo the ones waiting for the step.
        btVector3 force = body.getTotalForce(), torque = body.getTotalTorque();
        body.clearForces();
        body.applyCentralForce(force);
        body.applyTorque(torque);
    }
    if (rb.useGravity)
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity && !b.kinematic ? toBt(impl_->gravity) : btVector3(0, 0, 0));
    if (b.damping != rb.drag || b.angularDamping != rb.angularDrag || b.dampingDt != dt) {
        b.damping = rb.drag;
        b.angularDamping = rb.angularDrag;
        b.dampingDt = dt;
        body.setDamping(bulletDamping(rb.drag, dt), bulletDamping(rb.angularDrag, dt));
    }
}

// ---- [sync] --------------------------------------------------------------------

void PhysicsWorld::syncStatic(ColliderProxy& c) {
    const Transform& t = c.collider->transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    if (samePose(p, q, c.syncedPosition, c.syncedRotation))
        return;
    c.syncedPosition = p;
    c.syncedRotation = q;
    c.object->setWorldTransform(shapePose(c, p, q));
    c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
    impl_->world.updateSingleAabb(c.object.get());
    wake(c);
}

void PhysicsWorld::wake(ColliderProxy& c) {
    if (!c.moved) {
        c.moved = true;
        impl_->movedStatics.push_back(&c);
    }
}

void PhysicsWorld::dropObject(ColliderProxy& c) {
    impl_->world.removeCollisionObject(c.object.get());
    c.object.reset();
    if (c.awake)
        std::erase(impl_->awake, &c);
    if (c.moved)
        std::erase(impl_->movedStatics, &c);
    c.awake = c.moved = false;
}

void PhysicsWorld::forgetLists(ColliderProxy& c) {
    if (c.dirty)
        std::erase(impl_->dirtyColliders, &c);
    if (c.fieldsWritten)
        std::erase(impl_->writtenColliders, &c);
    c.dirty = c.fieldsWritten = false;
}

void PhysicsWorld::markMoved(Component& component) {
    const TypeInfo& type = component.type();
    if (type.isA(Collider::staticType())) {
        auto& collider = static_cast<Collider&>(component);
        ColliderProxy* c = collider.proxy_;
        if (c && !c->dirty) {
            c->dirty = true;
            collider.physics_->impl_->dirtyColliders.push_back(c);
        }
    } else if (type.isA(Rigidbody::staticType())) {
        auto& rb = static_cast<Rigidbody&>(component);
        BodyProxy* b = rb.proxy_;
        if (b && !b->dirty) {
            b->dirty = true;
            rb.physics_->impl_->dirtyBodies.push_back(b);
        }
    }
}

void PhysicsWorld::takeMoved() {
    std::vector<Transform*> open = Transform::takeChanged();
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        if (t->isWatched())
            for (const auto& component : t->gameObject().components())
                markMoved(*component);
        for (Transform* child : t->children())
            if (child->hasWatchedBelow())
                open.push_back(child);
    }
}

void PhysicsWorld::syncMoved() {
    Impl& m = *impl_;
    takeMoved();
    // Field changes first: they may move colliders between bodies. A moved collider may have
    // a new scale. A rebuild never writes fields, so the lists do not grow while walked.
    for (ColliderProxy* c : m.writtenColliders) {
        c->fieldsWritten = false;
        rebuildShapeIfChanged(*c, true);
    }
    m.writtenColliders.clear();
    for (ColliderProxy* c : m.dirtyColliders)
        rebuildShapeIfChanged(*c, false);
    for (BodyProxy* b : m.dirtyBodies) {
        b->dirty = false;
        syncBodyFromTransform(*b);
    }
    m.dirtyBodies.clear();
    for (ColliderProxy* c : m.dirtyColliders) {
        c->dirty = false;
        if (c->object)
            syncStatic(*c);
    }
    m.dirtyColliders.clear();
}

void PhysicsWorld::syncBodyFromTransform(BodyProxy& b) {
    const Transform& t = b.rigidbody->transform();
    Vector3 p = t.position();
    Quaternion q = t.rotation();
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        // Bullet derives the kinematic body's velocity from the previous pose.
        body.setWorldTransform(toBt(p, q) * b.offset);
        return;
    }
    if (samePose(p, q, b.writtenPosition, b.writtenRotation))
        return;
    if (b.projectile)
        b.movedByGame = true; // the next step looks at what it was put into
    b.writtenPosition = p;
    b.writtenRotation = q;
    body.setWorldTransform(toBt(p, q) * b.offset);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.activate(true);
    if (b.castObject && b.projectile)
        b.castObject->setWorldTransform(body.getWorldTransform());
    impl_->world.updateSingleAabb(&b.inWorldObject());
}

void PhysicsWorld::writeBack(BodyProxy& b) {
    if (b.kinematic)
        return;
    Transform& t = *b.transform;
    const btTransform& world = b.body->getWorldTransform();
    const btTransform pose = b.offsetIsIdentity ? world : world * b.offset.inverse();
    // Our own write needs no change mark when only the body and its parts on this object
    // follow the transform; triggers or bodies on or below it must follow it.
    if (t.watchCount() == b.ownWatches && t.watchCountBelow() == b.ownWatches)
        t.setPoseUnmarked(toKv(pose.getOrigin()), toKv(pose.getRotation()));
    else
        t.setPositionAndRotation(toKv(pose.getOrigin()), toKv(pose.getRotation()));
    b.writtenPosition = t.position();
    b.writtenRotation = t.rotation();
}

void PhysicsWorld::syncCollider(Collider& collider) {
    if (collider.proxy_ && collider.proxy_->object)
        syncStatic(*collider.proxy_);
}

void PhysicsWorld::syncTransforms() {
    syncMoved();
}

// ---- [step] --------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0.0f)
        return;
    Impl& m = *impl_;
    if (dt != m.lastDt) {
        // Drag becomes Bullet's damping per step length.
        m.lastDt = dt;
        for (auto& b : m.bodies)
            fieldsWritten(*b->rigidbody);
    }
    for (BodyProxy* b : m.writtenBodies)
        if (b->fieldsWritten) {
            b->fieldsWritten = false;
            applyBodySettings(*b, dt);
        }
    m.writtenBodies.clear();
    // The velocities before the step, for the contacts: those the last step left (kept as it
    // wrote the bodies back) and those of bodies the game pushed since; every other body is
    // at rest.
    ++m.step;
    for (BodyProxy* b : m.movedBodies)
        b->onMovedList = false;
    m.movedBodies.clear();
    for (BodyProxy* b : m.touchedBodies) {
        b->touched = false;
        b->keepVelocity(m.step);
    }
    m.touchedBodies.clear();
    for (BodyProxy* b : m.projectiles)
        b->keepVelocity(m.step);
    syncMoved();
    // A static collider that did not move cannot change its pairs with sleeping bodies: those
    // awake for the last step sleep unless they moved again, and the moved ones wake.
    std::erase_if(m.awake, [](ColliderProxy* c) {
        if (c->moved)
            return false;
        c->object->setActivationState(ISLAND_SLEEPING);
        c->awake = false;
        return true;
    });
    for (ColliderProxy* c : m.movedStatics) {
        c->moved = false;
        c->object->setActivationState(ACTIVE_TAG);
        if (!c->awake) {
            c->awake = true;
            m.awake.push_back(c);
        }
    }
    m.movedStatics.clear();

    m.world.stepSimulation(dt, 0);
    // Projectiles move after Bullet's step, so triggers see them where the step began, as they
    // see every other body.
    moveProjectiles(dt);

    for (BodyProxy* b : m.movedBodies) {
        writeBack(*b);
        b->keepVelocity(m.step + 1);
    }
    ContactTracker::deliver(m.contacts.update(m.world, m.filter, m.step));
}

// ---- [projectiles] ---------------------------------------------------------------
// A projectile is a body of one convex collider that the game marked as one (shots, missiles,
// rockets). Bullet neither moves it nor pairs it with solid colliders (only with triggers, which
// must see it); each step it moves by one cast of its shape along its velocity instead of being
// swept through the world by Bullet twice, and stops at the first solid collider the cast
// meets, which is told of the contact as any other collision.

namespace {

// Gap kept to what a projectile struck, so the next cast does not start inside it.
constexpr float kCastSkin = 1e-3f;

struct CastCallback : btCollisionWorld::ClosestConvexResultCallback {
    CastCallback(const btVector3& from, const btVector3& to, const btCollisionObject& self,
                 const ColliderProxy& part, const CollisionFilter& filter)
        : ClosestConvexResultCallback(from, to), self(self), part(part), filter(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != &self && o->hasContactResponse() &&
               ClosestConvexResultCallback::needsCollision(proxy) && filter.castMayHit(self, *o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = CollisionFilter::colliderAt(r.m_hitCollisionObject, child);
        if (!c || c->trigger || filter.isIgnored(part.id, c->id))
            return m_closestHitFraction;
        hit = c;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject& self;
    const ColliderProxy& part;
    const CollisionFilter& filter;
    ColliderProxy* hit = nullptr;
};

// The solid colliders within `within` of the projectile where it is: the first point of each.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    struct Touch {
        ColliderProxy* other;
        Vector3 point, normal; // normal from the other side towards the projectile
    };
    TouchCallback(const btCollisionObject& self, const ColliderProxy& part,
                  const CollisionFilter& filter, float within)
        : self(self), part(part), filter(filter) {
        m_closestDistanceThreshold = within;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != &self && o->hasContactResponse() &&
               ContactResultCallback::needsCollision(proxy) && filter.castMayHit(self, *o);
    }
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (p.getDistance() > m_closestDistanceThreshold)
            return 0;
        const bool selfFirst = w0->getCollisionObject() == &self;
        ColliderProxy* c = selfFirst ? CollisionFilter::colliderAt(w1->getCollisionObject(), i1)
                                     : CollisionFilter::colliderAt(w0->getCollisionObject(), i0);
        if (!c || c->trigger || filter.isIgnored(part.id, c->id))
            return 0;
        for (const Touch& t : found)
            if (t.other == c)
                return 0;
        // Bullet's normal points from the second object towards the first.
        Vector3 n = toKv(p.m_normalWorldOnB);
        found.push_back({c, (toKv(p.getPositionWorldOnA()) + toKv(p.getPositionWorldOnB())) * 0.5f,
                         selfFirst ? n : -n});
        return 0;
    }
    const btCollisionObject& self;
    const ColliderProxy& part;
    const CollisionFilter& filter;
    std::vector<Touch> found;
};

btCollisionObject& objectOf(ColliderProxy& c) {
    return c.object ? *c.object : c.body->inWorldObject();
}

void strike(BodyProxy& b, ColliderProxy& other, const btVector3& n, const btVector3& point) {
    // A plastic impact along the normal: the projectile keeps what slides along the surface;
    // a movable body it strikes takes its share of the push.
    btRigidBody& body = *b.body;
    BodyProxy* ob = other.trigger ? nullptr : other.body;
    const bool movable = ob && !ob->kinematic;
    btRigidBody* o = movable ? ob->body.get() : nullptr;
    const btVector3 at = o ? point - o->getCenterOfMassPosition() : btVector3(0, 0, 0);
    const btVector3 vo = o ? o->getVelocityInLocalPoint(at) : btVector3(0, 0, 0);
    const btScalar vn = (body.getLinearVelocity() - vo).dot(n);
    const btScalar im = body.getInvMass(), io = o ? o->getInvMass() : btScalar(0);
    if (vn >= 0 || im + io <= 0)
        return;
    const btScalar j = -vn / (im + io);
    body.setLinearVelocity((body.getLinearVelocity() + n * (j * im)) * body.getLinearFactor());
    if (!o)
        return;
    if (ob->projectile) {
        o->setLinearVelocity((o->getLinearVelocity() - n * (j * io)) * o->getLinearFactor());
    } else {
        o->applyImpulse(-n * j, at);
        o->activate(true);
    }
}

} // namespace

void PhysicsWorld::moveProjectiles(float dt) {
    Impl& m = *impl_;
    std::vector<ColliderProxy*> touched;
    for (BodyProxy* b : m.projectiles) {
        btRigidBody& body = *b->body;
        btCollisionObject& self = *b->castObject;
        ColliderProxy& part = *b->children.front();
        touched.clear();
        auto touch = [&](ColliderProxy& other, Vector3 point, Vector3 normal) {
            if (std::find(touched.begin(), touched.end(), &other) != touched.end())
                return;
            touched.push_back(&other);
            m.contacts.addTouch(part, other, point, normal);
        };
        if (!b->castStarted || b->movedByGame) {
            // Whatever it is made inside of, or put into by the game (a move by its transform
            // is a jump, as for every body: what lies between is not met), it touches at once.
            b->castStarted = true;
            b->movedByGame = false;
            TouchCallback cb(self, part, m.filter, ContactTracker::kTouchDistance);
            m.world.contactTest(&self, cb);
            for (const auto& t : cb.found)
                touch(*t.other, t.point, t.normal);
        }
        // Moves the projectile from `from` towards `to`, stopping at the first solid collider,
        // as Bullet's sweep of a fast body did: a sphere inside the shape is cast when the move
        // is longer than half the shape's smallest half-extent, and the whole shape touches
        // what it lies in where the move ends.
        auto cast = [&](const btTransform& from, const btTransform& to) {
            const btVector3 motion = to.getOrigin() - from.getOrigin();
            btTransform end = to;
            bool hit = false;
            if (b->sweep && motion.length2() > b->sweepAbove * b->sweepAbove) {
                CastCallback cb(from.getOrigin(), to.getOrigin(), self, part, m.filter);
                m.world.convexSweepTest(b->sweep.get(), from, to, cb);
                if (cb.hasHit() && cb.hit) {
                    const btScalar back =
                        std::min(btScalar(kCastSkin) / motion.length(), cb.m_closestHitFraction);
                    end.setOrigin(from.getOrigin() + motion * (cb.m_closestHitFraction - back));
                    const btVector3 n = cb.m_hitNormalWorld.normalized();
                    touch(*cb.hit, toKv(cb.m_hitPointWorld), toKv(n));
                    strike(*b, *cb.hit, n, cb.m_hitPointWorld);
                    hit = true;
                }
            }
            body.setWorldTransform(end);
            self.setWorldTransform(end);
            if (!hit && motion.length2() > 1e-12f) {
                m.world.updateSingleAabb(&self);
                TouchCallback near(self, part, m.filter, ContactTracker::kTouchDistance);
                m.world.contactTest(&self, near);
                for (const auto& t : near.found) {
                    touch(*t.other, t.point, t.normal);
                    strike(*b, *t.other, toBt(t.normal), toBt(t.point));
                }
            }
            return hit;
        };
        btVector3 v = body.getLinearVelocity();
        if (b->rigidbody->useGravity)
            v += toBt(m.gravity) * dt;
        v += body.getTotalForce() * body.getInvMass() * dt;
        body.clearForces();
        v *= btPow(btScalar(1) - body.getLinearDamping(), dt);
        v *= body.getLinearFactor();
        body.setLinearVelocity(v);
        if (v.length2() * dt * dt > 1e-12f) {
            const btTransform from = body.getWorldTransform();
            btTransform to = from;
            to.setOrigin(to.getOrigin() + v * dt);
            cast(from, to);
        }
        // What it rested against in the last step it still touches while it stays there.
        for (ColliderProxy* other : b->touching) {
            if (std::find(touched.begin(), touched.end(), other) != touched.end())
                continue;
            TouchCallback cb(self, part, m.filter, ContactTracker::kTouchDistance + kCastSkin);
            m.world.contactPairTest(&self, &objectOf(*other), cb);
            for (const auto& t : cb.found)
                touch(*t.other, t.point, t.normal);
        }
        b->touching.assign(touched.begin(), touched.end());
        body.setInterpolationWorldTransform(body.getWorldTransform());
        self.setWorldTransform(body.getWorldTransform());
        self.setInterpolationWorldTransform(body.getWorldTransform());
        m.world.updateSingleAabb(&self);
        writeBack(*b);
    }
}

// ---- [queries] -----------------------------------------------------------------

namespace {

bool accepts(const ColliderProxy& c, LayerMask mask, bool triggers) {
    return (triggers || !c.trigger) && mask.contains(c.collider->gameObject().layer());
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask m, bool t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* c = CollisionFilter::colliderAt(r.m_collisionObject, child);
        if (!c || !accepts(*c, mask, triggers))
            return m_closestHitFraction;
        found = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    LayerMask mask;
    bool triggers;
    ColliderProxy* found = nullptr;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject& p, LayerMask m, bool t)
        : probe(p), mask(m), triggers(t) {}
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        bool firstIsProbe = w0->getCollisionObject() == &probe;
        ColliderProxy* c = firstIsProbe ? CollisionFilter::colliderAt(w1->getCollisionObject(), i1)
                                        : CollisionFilter::colliderAt(w0->getCollisionObject(), i0);
        if (c && accepts(*c, mask, triggers))
            found.push_back(c);
        return 0;
    }
    const btCollisionObject& probe;
    LayerMask mask;
    bool triggers;
    std::vector<ColliderProxy*> found;
};

} // namespace

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                           QueryTriggerInteraction triggers) {
    if (!(maxDistance > 0.0f) || ray.direction == Vector3::zero())
        return false;
    if (autoSyncTransforms)
        syncMoved();
    float length = std::min(maxDistance, kLongestRay);
    btVector3 from = toBt(ray.origin), to = toBt(ray.getPoint(length));
    const bool seeTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    RayCallback cb(from, to, layerMask, seeTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.found || !cb.hasHit())
        return false;
    Collider& c = *cb.found->collider;
    hit.point = toKv(cb.m_hitPointWorld);
    hit.normal = toKv(cb.m_hitNormalWorld).normalized();
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * length;
    hit.collider = &c;
    hit.gameObject = &c.gameObject();
    hit.rigidbody = c.attachedRigidbody();
    hit.transform = &c.transform();
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vector3 centre, float radius,
                                                   LayerMask layerMask) {
    if (!(radius >= 0.0f))
        return {};
    if (autoSyncTransforms)
        syncMoved();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(toBt(centre, Quaternion::identity()));
    OverlapCallback cb(probe, layerMask, queriesHitTriggers);
    impl_->world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    std::vector<Collider*> out;
    out.reserve(cb.found.size());
    for (ColliderProxy* c : cb.found)
        out.push_back(c->collider);
    return out;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (!a.proxy_ || !b.proxy_ || a.physics_ != this || b.physics_ != this) {
        Log::warning("Physics: ignoreCollision needs two enabled colliders of the same world (" +
                     a.name() + ", " + b.name() + ")");
        return;
    }
    impl_->filter.setIgnored(a.proxy_->id, b.proxy_->id, ignore);
    auto objectOf = [](ColliderProxy& c) -> btCollisionObject* {
        return c.object ? c.object.get() : &c.body->inWorldObject();
    };
    btCollisionObject* oa = objectOf(*a.proxy_);
    btCollisionObject* ob = objectOf(*b.proxy_);
    if (oa == ob)
        return;
    btOverlappingPairCache* pairs = impl_->world.getPairCache();
    btBroadphaseProxy* pa = oa->getBroadphaseHandle();
    btBroadphaseProxy* pb = ob->getBroadphaseHandle();
    if (ignore && !impl_->filter.allows(*oa, *ob)) {
        pairs->removeOverlappingPair(pa, pb, &impl_->dispatcher);
    } else if (!ignore && !pairs->findPair(pa, pb)) {
        // The broadphase adds pairs only when bounds start to overlap; these may already do.
        btVector3 la, ha, lb, hb;
        oa->getCollisionShape()->getAabb(oa->getWorldTransform(), la, ha);
        ob->getCollisionShape()->getAabb(ob->getWorldTransform(), lb, hb);
        if (TestAabbAgainstAabb2(la, ha, lb, hb))
            pairs->addOverlappingPair(pa, pb);
    }
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
    return a.proxy_ && b.proxy_ && impl_->filter.isIgnored(a.proxy_->id, b.proxy_->id);
}

} // namespace kv
