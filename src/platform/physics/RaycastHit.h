#pragma once

#include "platform/math/Vector3.h"

namespace kv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The nearest hit of a ray cast. Pointers are valid until the end of the frame.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

} // namespace kv
