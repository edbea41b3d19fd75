#include "ScenarioObjects.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/UiTestDriver.h"

namespace kv::scenario {

ScenarioObjects::ScenarioObjects(World& world, const UiTestDriver& driver)
    : world_(world), driver_(driver) {}

GameObject* ScenarioObjects::find(const std::string& nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos)
        return driver_.find(nameOrPath);
    std::string first = nameOrPath.substr(0, slash);
    std::string rest = nameOrPath.substr(slash + 1);
    auto alive = [](Transform* t) {
        return t && !t->gameObject().isDestroyPending() ? &t->gameObject() : nullptr;
    };
    for (GameObject* o : world_.objects()) {
        if (o->isAsset() || o->transform().parent() || o->name() != first)
            continue;
        if (GameObject* found = alive(o->transform().find(rest)))
            return found;
    }
    // Not from a root: from an object of that name further down, as parts placed from a
    // template (the mission rig's "Canvas") sit below the copy's root.
    GameObject* start = driver_.find(first);
    return start ? alive(start->transform().find(rest)) : nullptr;
}

ScenarioObjects::Target ScenarioObjects::component(const std::string& objectName,
                                                   const std::string& typeName) const {
    GameObject* object = find(objectName);
    if (!object)
        return {nullptr, nullptr, "no object '" + objectName + "'"};
    const TypeInfo* type = TypeInfo::find(typeName);
    if (!type)
        return {object, nullptr, "no component class '" + typeName + "'"};
    Component* c = object->getComponent(*type);
    if (!c)
        return {object, nullptr, "'" + objectName + "' has no " + typeName};
    return {object, c, {}};
}

} // namespace kv::scenario
