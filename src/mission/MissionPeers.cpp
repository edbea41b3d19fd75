/*
 * Reaches components through the type registry instead of their headers: a class name leads to a
 * component, and a field name leads through its type information to the objects it refers to. Each
 * lookup that fails ends in null, an empty list or no action, so callers need no checks of their
 * own before calling.
 */
#include "mission/MissionPeers.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace kv {

Component* MissionPeers::find(std::string_view className) {
    const TypeInfo* type = TypeInfo::find(className);
    World* world = World::current();
    if (!type || !world)
        return nullptr;
    // When several components match, the first one in the world's result is used.
    auto found = world->findComponents(*type, true);
    return found.empty() ? nullptr : found.front();
}

void MissionPeers::call(std::string_view className, std::string_view operation) {
    if (Component* c = find(className))
        c->call(operation);
}

namespace {
// A reference may hold a component or an object; a component is replaced by its owner, and null
// stays null.
GameObject* objectOf(Object* target) {
    if (auto* c = dynamic_cast<Component*>(target))
        return &c->gameObject();
    return dynamic_cast<GameObject*>(target);
}
} // namespace

GameObject* MissionPeers::referencedObject(Component& component, std::string_view field) {
    const FieldInfo* info = component.type().findField(field);
    if (!info || !info->type->getRef)
        return nullptr;
    return objectOf(info->type->getRef(info->address(&component)));
}

std::vector<GameObject*> MissionPeers::referencedObjects(Component& component,
                                                         std::string_view field) {
    std::vector<GameObject*> out;
    const FieldInfo* info = component.type().findField(field);
    // The kind is tested before `element` is used, since only an array field is expected to
    // describe its elements.
    if (!info || info->type->kind != FieldKind::Array || !info->type->element->getRef)
        return out;
    void* array = info->address(&component);
    // Empty entries are dropped, so three entries with the second unset give two objects, and
    // positions in the result need not match the array's.
    for (std::size_t i = 0, n = info->type->size(array); i < n; ++i)
        if (GameObject* o = objectOf(info->type->element->getRef(info->type->at(array, i))))
            out.push_back(o);
    return out;
}

void MissionPeers::setVisionPanelButtonActive(bool active) {
    if (Component* vision = find("DroneVisionManager"))
        if (GameObject* button = referencedObject(*vision, "openPanelButton"))
            button->setActive(active);
}

} // namespace kv
