#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace kv {

// Finding and calling pointer handler components (PointerHandlers.h). Handlers are plain
// interfaces beside the component base, so the cast is a cross-cast; it runs only when an
// event is sent, over the few components of one object.
class PointerDispatch {
public:
    // An active, enabled component of `object` that takes I, or null.
    template <class I> static I* takerOn(GameObject& object) {
        for (const auto& c : object.components())
            if (auto* taker = dynamic_cast<I*>(c.get()); taker && c->isActiveAndEnabled())
                return taker;
        return nullptr;
    }

    // `start` or its nearest parent with a taker of I, or null.
    template <class I> static GameObject* findTaker(GameObject* start) {
        for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
            if (takerOn<I>(t->gameObject()))
                return &t->gameObject();
        return nullptr;
    }

    // Calls `call(taker)` on every active, enabled taker of I on `object`; false when none
    // took it. Takers may destroy or disable things while it runs.
    template <class I, class F> static bool send(GameObject* object, F call) {
        if (!object)
            return false;
        std::vector<Ref<Component>> snapshot;
        for (const auto& c : object->components())
            snapshot.emplace_back(c.get());
        bool taken = false;
        for (const Ref<Component>& ref : snapshot) {
            Component* c = ref.get();
            if (!c || c->isDestroyPending() || !c->isActiveAndEnabled())
                continue;
            if (auto* taker = dynamic_cast<I*>(c)) {
                call(*taker);
                taken = true;
            }
        }
        return taken;
    }
};

} // namespace kv
