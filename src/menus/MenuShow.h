#pragma once

#include "game/Menu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace kv {

// Panels and widgets of the menu scene are shown by activating their object; an unset
// reference is skipped, because scene data may leave optional parts out.
class MenuShow {
public:
    static void set(GameObject* object, bool shown) {
        if (object)
            object->setActive(shown);
    }
    static void set(const Ref<GameObject>& object, bool shown) { set(object.get(), shown); }
    static void set(Component* component, bool shown) {
        if (component)
            component->gameObject().setActive(shown);
    }
    template <class T> static void set(const Ref<T>& component, bool shown) {
        set(static_cast<Component*>(component.get()), shown);
    }
};

} // namespace kv
