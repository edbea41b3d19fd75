/*
 * Looks up objects by name or tag and components by type in the current world. Without a current
 * world the single-object searches give null and the lists come back empty. The object searches
 * share one filter, while the instance listing applies none.
 */
#include "platform/scene/Find.h"

namespace kv {

namespace {
bool found(const GameObject& o) {
    return !o.isAsset() && !o.isDestroyPending() && o.activeInHierarchy();
}

GameObject* firstActive(const std::vector<GameObject*>& candidates) {
    for (GameObject* o : candidates)
        if (found(*o))
            return o;
    return nullptr;
}
} // namespace

GameObject* Find::objectNamed(std::string_view name) {
    World* w = World::current();
    return w ? firstActive(w->objectsNamed(name)) : nullptr;
}

GameObject* Find::objectWithTag(std::string_view tag) {
    World* w = World::current();
    return w ? firstActive(w->objectsTagged(tag)) : nullptr;
}

std::vector<GameObject*> Find::objectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (World* w = World::current())
        for (GameObject* o : w->objectsTagged(tag))
            if (found(*o))
                out.push_back(o);
    return out;
}

std::vector<Find::Instance> Find::allInstances(const TypeInfo& type) {
    std::vector<Instance> out;
    if (World* w = World::current())
        for (Component* c : w->allComponents(type)) {
            // Stored assets and inactive objects stay in the list; the two flags let callers tell
            // them apart.
            const GameObject& o = c->gameObject();
            out.push_back({c, !o.isAsset(), isHidden(o)});
        }
    return out;
}

} // namespace kv
