#pragma once

#include <string_view>
#include <vector>

namespace kv {

class Component;
class GameObject;

// The mission controller's links to components that live in other folders and may be
// absent from a scene (player controller, ad manager, vision manager). They are reached by
// class name and operation name, so a scene without them simply skips those steps.
class MissionPeers {
public:
    // First component of the registered class in the loaded scenes (inactive ones too).
    static Component* find(std::string_view className);
    // Calls `operation` on that component when it exists.
    static void call(std::string_view className, std::string_view operation);
    // The object behind a reference field of `component` (null when unset or not a reference).
    static GameObject* referencedObject(Component& component, std::string_view field);
    // The objects behind an array-of-references field (empty entries left out).
    static std::vector<GameObject*> referencedObjects(Component& component, std::string_view field);
    // Shows or hides the vision panel's open button; nothing without a vision manager.
    static void setVisionPanelButtonActive(bool active);
};

} // namespace kv
