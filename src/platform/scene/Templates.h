#pragma once

#include "platform/core/Template.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string_view>

namespace kv {

class GameObject;
class Transform;

// Templates by name and copies made from them (or from any object).
class Templates {
public:
    // The content template of that name (read on first use), else an asset root object made
    // in code with that name; null when there is none.
    static GameObject* find(std::string_view name);

    // A deep copy in the active scene at a world position and rotation, optionally under a
    // parent. The copy's components wake (awake, onEnable) before this returns, after
    // every field of the whole copy has been set.
    static GameObject* instantiate(const GameObject& original, Vector3 position,
                                   Quaternion rotation, Transform* parent = nullptr);
    // At the original's own local placement.
    static GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    // Null (with an error) for an empty template.
    static GameObject* instantiate(const Template& original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
};

} // namespace kv
