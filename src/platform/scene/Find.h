#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <string_view>
#include <vector>

namespace kv {

// Searches of the current world's loaded scenes (scene objects, not stored assets).
// Children and parents: GameObject::getComponent(s)InChildren / getComponentInParent.
class Find {
public:
    // First active object of that name or tag.
    static GameObject* objectNamed(std::string_view name);
    static GameObject* objectWithTag(std::string_view tag);
    // Every active object of the tag.
    static std::vector<GameObject*> objectsWithTag(std::string_view tag);

    // Components of the kind in loaded scenes: active only, or inactive ones too.
    template <class T> static std::vector<T*> components(bool includeInactive = false) {
        World* w = World::current();
        return w ? w->findObjectsOfType<T>(includeInactive) : std::vector<T*>{};
    }

    struct Instance {
        Component* component;
        bool inLoadedScene; // false for components of stored assets (templates)
        bool hidden;        // on an object marked hidden
    };
    // Every alive instance of the kind, active or not, in scenes or in assets.
    static std::vector<Instance> allInstances(const TypeInfo& type);
    template <class T> static std::vector<Instance> allInstances() {
        return allInstances(T::staticType());
    }

    static bool isHidden(const GameObject& o) {
        return hasFlag(o.hideFlags(), HideFlags::HideInHierarchy);
    }
};

} // namespace kv
