#pragma once

#include <string>

namespace kv {
class Component;
class GameObject;
class UiTestDriver;
class World;
} // namespace kv

namespace kv::scenario {

// How a scenario line names the game's objects and their components: a name (active objects
// before inactive ones) or a path of names from a scene root ("Canvas/PausePanel/Resume"),
// else from an object of the path's first name anywhere.
class ScenarioObjects {
public:
    ScenarioObjects(World& world, const UiTestDriver& driver);

    // Null when nothing of that name or path is alive (an object going at the end of this
    // frame counts as gone).
    GameObject* find(const std::string& nameOrPath) const;

    struct Target {
        GameObject* object = nullptr;
        Component* component = nullptr;
        std::string error; // why there is no component, naming what is missing
    };
    Target component(const std::string& objectName, const std::string& typeName) const;

private:
    const UiTestDriver& driver_;
};

} // namespace kv::scenario
