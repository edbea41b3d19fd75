/*
 * Turns the names written in a script line into live game objects and components. Objects are
 * found by the UI test driver's path search, and a component lookup builds on that, returning
 * either the component or a text naming the step that failed.
 */
#include "ScenarioObjects.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/UiTestDriver.h"

namespace kv::scenario {

// The driver's path search is the player's and the bot's too; the world is its world.
ScenarioObjects::ScenarioObjects(World&, const UiTestDriver& driver) : driver_(driver) {}

GameObject* ScenarioObjects::find(const std::string& nameOrPath) const {
    return driver_.findPath(nameOrPath);
}

ScenarioObjects::Target ScenarioObjects::component(const std::string& objectName,
                                                   const std::string& typeName) const {
    GameObject* object = find(objectName);
    if (!object)
        return {nullptr, nullptr, "no object '" + objectName + "'"};
    const TypeInfo* type = TypeInfo::find(typeName);
    if (!type)
        return {object, nullptr, "no component class '" + typeName + "'"};
    // Asked only once the class itself is known, so a misspelt class and a missing component give
    // different messages.
    Component* c = object->getComponent(*type);
    if (!c)
        return {object, nullptr, "'" + objectName + "' has no " + typeName};
    return {object, c, {}};
}

} // namespace kv::scenario
