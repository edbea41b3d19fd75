#include "platform/scene/Find.h"

namespace kv {

namespace {
template <class F> GameObject* firstActive(F&& match) {
    World* w = World::current();
    if (!w)
        return nullptr;
    for (GameObject* o : w->objects())
        if (!o->isAsset() && !o->isDestroyPending() && o->activeInHierarchy() && match(*o))
            return o;
    return nullptr;
}
} // namespace

GameObject* Find::objectNamed(std::string_view name) {
    return firstActive([&](const GameObject& o) { return o.name() == name; });
}

GameObject* Find::objectWithTag(std::string_view tag) {
    return firstActive([&](const GameObject& o) { return o.compareTag(tag); });
}

std::vector<GameObject*> Find::objectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (World* w = World::current())
        for (GameObject* o : w->objects())
            if (!o->isAsset() && !o->isDestroyPending() && o->activeInHierarchy() &&
                o->compareTag(tag))
                out.push_back(o);
    return out;
}

std::vector<Find::Instance> Find::allInstances(const TypeInfo& type) {
    std::vector<Instance> out;
    if (World* w = World::current())
        for (GameObject* o : w->objects())
            for (auto& c : o->components())
                if (!c->isDestroyPending() && c->type().isA(type))
                    out.push_back({c.get(), !o->isAsset(), isHidden(*o)});
    return out;
}

} // namespace kv
