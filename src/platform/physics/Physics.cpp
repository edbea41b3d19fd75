/*
 * Forwards static calls to the PhysicsWorld of the current World, looked up anew each time, so
 * they follow a change of world. The raycast overloads meet in the one that takes a Ray. With no
 * world, queries return false or an empty list and setters do nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace kv {

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
    return raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return raycast(Ray(origin, direction), ignored, maxDistance, layerMask, triggers);
}

// `hit` is written only when something is struck; on false it keeps what the caller had in it.
bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = PhysicsWorld::current();
    return physics && physics->raycast(ray, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vector3 position, float radius, LayerMask layerMask) {
    PhysicsWorld* physics = PhysicsWorld::current();
    return physics ? physics->overlapSphere(position, radius, layerMask) : std::vector<Collider*>{};
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsWorld* physics = PhysicsWorld::current())
        physics->ignoreCollision(a, b, ignore);
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* physics = PhysicsWorld::current();
    return physics && physics->isIgnoringCollision(a, b);
}

Vector3 Physics::gravity() {
    PhysicsWorld* physics = PhysicsWorld::current();
    // The same value a new PhysicsWorld starts with.
    return physics ? physics->gravity() : Vector3{0.0f, -9.81f, 0.0f};
}

// Not remembered without a world: one created later still starts at -9.81.
void Physics::setGravity(Vector3 g) {
    if (PhysicsWorld* physics = PhysicsWorld::current())
        physics->setGravity(g);
}

} // namespace kv
