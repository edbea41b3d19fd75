/*
 * Copies an object tree in two passes. The first makes the objects and components and records
 * which copy stands for which original; the second copies the field values and redirects
 * references through that record. Fields wait until the whole tree exists, since one may refer to
 * an object that comes later in it.
 */
#include "platform/scene/TemplateCopier.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace kv {

namespace {
struct Copy {
    bool asAsset;
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> components;

    GameObject* node(const GameObject& from, GameObject* parent) {
        World& world = *World::current();
        GameObject* to = asAsset ? world.createAsset(from.name()) : world.createObject(from.name());
        // The root stays inactive whatever the original's flag, so the copy doesn't wake before
        // its fields are filled; children take their own flags at once.
        to->setActive(parent ? from.activeSelf() : false);
        to->setTag(from.tag());
        to->setLayer(from.layer());
        to->setHideFlags(from.hideFlags());
        if (parent)
            to->transform().setParent(&parent->transform(), false);
        const Transform& t = from.transform();
        to->transform().setLocalPosition(t.localPosition());
        to->transform().setLocalRotation(t.localRotation());
        to->transform().setLocalScale(t.localScale());
        map[&from] = to;
        for (auto& c : from.components()) {
            // Components and children already due for destruction are left out of the copy.
            if (c->isDestroyPending())
                continue;
            Component* made = to->addComponent(c->type());
            if (!made)
                continue;
            if (c->type().isA(Behaviour::staticType()))
                static_cast<Behaviour*>(made)->setEnabled(
                    static_cast<const Behaviour&>(*c).enabled());
            map[c.get()] = made;
            components.emplace_back(c.get(), made);
        }
        for (Transform* child : t.children())
            if (!child->gameObject().isDestroyPending())
                node(child->gameObject(), to);
        return to;
    }
};
} // namespace

GameObject* TemplateCopier::copy(const GameObject& original, bool asAsset) {
    Copy c{asAsset, {}, {}};
    c.map.reserve(32);
    GameObject* root = c.node(original, nullptr);
    // A reference inside the tree moves to its copy; one that leads outside, or is null, stays as
    // it is.
    auto remap = [&](Object* o) -> Object* {
        auto it = c.map.find(o);
        return it == c.map.end() ? o : it->second;
    };
    for (auto& [from, to] : c.components) {
        // Values go first because they bring the original's references along, which the next call
        // then redirects; the other order would overwrite the redirected ones.
        Fields::copyValues(from->type(), *to, *from);
        Fields::remapReferences(to->type(), *to, remap);
    }
    return root;
}

} // namespace kv
