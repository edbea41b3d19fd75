#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace kv {

KV_REGISTER(CanvasGroup) {
    CanvasGroup::describeFields(t);
}

void CanvasGroup::describeFields(TypeBuilder<CanvasGroup>& t) {
    t.field("alpha", &CanvasGroup::alpha_);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    t.field("interactable", &CanvasGroup::interactable_);
    t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

CanvasGroup* CanvasGroup::enabledOn(const GameObject& object) {
    // Walked for every control and graphic each frame: no list is made.
    for (const auto& c : object.components())
        if (c->type().isA(staticType()))
            if (auto* g = static_cast<CanvasGroup*>(c.get()); g->enabled())
                return g;
    return nullptr;
}

namespace {
// Calls `visit` for each enabled group from `object` up, stopping after one that ignores
// its parents or when `visit` returns false.
template <class F> void walkGroups(const GameObject& object, F visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        CanvasGroup* g = CanvasGroup::enabledOn(t->gameObject());
        if (!g)
            continue;
        if (!visit(*g) || g->ignoreParentGroups())
            return;
    }
}
} // namespace

float CanvasGroup::alphaAt(const GameObject& object) {
    float a = 1.0f;
    walkGroups(object, [&](CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::interactableAt(const GameObject& object) {
    bool ok = true;
    walkGroups(object, [&](CanvasGroup& g) { return ok = g.interactable(); });
    return ok;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject& object) {
    bool ok = true;
    walkGroups(object, [&](CanvasGroup& g) { return ok = g.blocksRaycasts(); });
    return ok;
}

} // namespace kv
