#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <string_view>

namespace kv {

// Typed search for the seam interfaces of this folder. A component takes a seam by deriving
// from its interface next to its component base (as with the pointer handlers); callers find
// it by the interface, never by class or operation name. The casts are cross-casts over the
// scene's components, so callers look up once (at start or at a mission's end), not per frame.
class Seams {
public:
    // The first component of the loaded scenes, inactive ones too, that takes I; or null.
    template <class I> static I* find() {
        World* world = World::current();
        if (!world)
            return nullptr;
        for (Component* c : world->findComponents(Component::staticType(), true))
            if (auto* seam = dynamic_cast<I*>(c))
                return seam;
        return nullptr;
    }

    // The first component taking I on a loaded object named `name`, inactive ones too; or null.
    template <class I> static I* onObjectNamed(std::string_view name) {
        World* world = World::current();
        if (!world)
            return nullptr;
        for (Component* c : world->findComponents(Component::staticType(), true))
            if (c->gameObject().name() == name)
                if (auto* seam = dynamic_cast<I*>(c))
                    return seam;
        return nullptr;
    }

    // The first component of `object` that takes I; or null.
    template <class I> static I* on(const GameObject& object) {
        for (const auto& c : object.components())
            if (auto* seam = dynamic_cast<I*>(c.get()))
                return seam;
        return nullptr;
    }

    // The component behind a seam (null for null), for keeping it in a Ref.
    template <class I> static Component* component(I* seam) {
        return dynamic_cast<Component*>(seam);
    }
};

} // namespace kv
