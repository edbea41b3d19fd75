/*
 * Implements the listener that logs physics messages and the fixture that builds test scenes.
 * Listeners write to two static lists, which outlive each test, so the fixture empties both before
 * and after. Helpers return the object or body they made, so calls can be nested.
 */
#include "PhysicsFixture.h"

#include "platform/core/SimulatedClock.h"

namespace kv::test {

KV_REGISTER(PhysicsListener) {}

std::vector<std::string>& PhysicsListener::journal() {
    static std::vector<std::string> j;
    return j;
}

// The copies keep pointers to objects and colliders, so read them before those objects are
// destroyed.
std::vector<Collision>& PhysicsListener::collisions() {
    static std::vector<Collision> c;
    return c;
}

void PhysicsListener::onCollisionEnter(const Collision& c) {
    journal().push_back(name() + " contact " + c.gameObject->name());
    collisions().push_back(c);
    // Called after recording, so a hook that destroys its own object does not lose the entry.
    if (onContact)
        onContact(*this, c);
}

void PhysicsListener::onTriggerEnter(Collider& other) {
    journal().push_back(name() + " enter " + other.name());
    if (onEnter)
        onEnter(*this, other);
}

void PhysicsListener::onTriggerExit(Collider& other) {
    journal().push_back(name() + " exit " + other.name());
}

// The members are set up in declaration order: the world must exist before physics is placed in
// it.
PhysicsFixture::PhysicsFixture()
    : world(std::make_unique<SimulatedClock>(50.0)),
      physics(world.emplaceSubsystem(std::make_unique<PhysicsWorld>())),
      journal(PhysicsListener::journal()) {
    journal.clear();
    PhysicsListener::collisions().clear();
}

// This body runs before the world member is destroyed, so the recorded pointers are dropped first.
PhysicsFixture::~PhysicsFixture() {
    journal.clear();
    PhysicsListener::collisions().clear();
}

GameObject* PhysicsFixture::box(const std::string& name, Vector3 position, Vector3 size) {
    GameObject* o = GameObject::create(name);
    o->transform().setPosition(position);
    o->addComponent<BoxCollider>()->size = size;
    return o;
}

GameObject* PhysicsFixture::sphere(const std::string& name, Vector3 position, float radius) {
    GameObject* o = GameObject::create(name);
    o->transform().setPosition(position);
    o->addComponent<SphereCollider>()->radius = radius;
    return o;
}

GameObject* PhysicsFixture::listen(GameObject* o) {
    o->addComponent<PhysicsListener>();
    return o;
}

Rigidbody* PhysicsFixture::body(GameObject* o, float mass) {
    auto* rb = o->addComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
}

} // namespace kv::test
