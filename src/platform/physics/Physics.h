/*
 * Gives game code ray and sphere queries, ignored collider pairs and gravity without a
 * PhysicsWorld to pass around. The class holds no state of its own: ignored pairs and gravity
 * belong to the world that is current at the call. Layer masks choose what a query sees.
 */
#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace kv {

class Collider;

// Queries against the current world's PhysicsWorld. Without one every query finds nothing.
class Physics {
public:
    // A mask, not a layer index: 1 << 2 = 4, the bit of slot 2.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // An infinite distance is cut to 1e6 units; zero or less hits nothing.
    static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        LayerMask layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Unlike raycast, this includes layer 2 unless given a mask without it.
    static std::vector<Collider*> overlapSphere(Vector3 position, float radius,
                                                LayerMask layerMask = AllLayers);
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);

    static Vector3 gravity();
    static void setGravity(Vector3 g);
};

} // namespace kv
