#pragma once

#include "platform/scene/ContentProblem.h"
#include "platform/scene/ReferenceScope.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Component;
class GameObject;

// Creates the objects that one content file describes (see "Scenes and content" in
// docs/ARCHITECTURE.md for the format). Objects are made first and fields set after, so
// references may point forwards. Scene objects join the world's active scene; every root
// is left inactive so that nothing has been called when the caller decides whether to keep
// the result (activate()) or throw it away (discard()).
class ObjectBuilder {
public:
    // Deeper hierarchies are refused: building, copying and destroying recurse per level.
    static constexpr std::size_t kMaxDepth = 128;

    struct Root {
        GameObject* object;
        bool active; // the flag the file gives it
    };

    ObjectBuilder(std::string file, ContentProblems& problems,
                  std::function<GameObject*(std::string_view)> findTemplate, bool asAssets);

    // `objects` is the file's array of object descriptions, found at `pointer`.
    void build(const nlohmann::json& objects, const std::string& pointer);
    const std::vector<Root>& roots() const { return roots_; }

    // Gives every root its file flag, waking the new objects in hierarchy order.
    void activate();
    // Destroys what was built; nothing of it was ever called.
    void discard();

private:
    struct PendingFields {
        const nlohmann::json* fields;
        Component* component;
        std::string pointer;
    };
    struct PendingOverrides {
        const nlohmann::json* overrides;
        GameObject* instance;
        std::string pointer;
        std::vector<GameObject*> targets; // per override; null where its path is faulty
    };

    GameObject* object(const nlohmann::json& desc, const std::string& pointer, GameObject* parent,
                       std::size_t depth);
    GameObject* instance(const nlohmann::json& desc, const std::string& pointer,
                         bool& templateActive);
    // Roots keep their flag aside until activate().
    void setActiveFlag(GameObject& o, bool active);
    void common(const nlohmann::json& desc, const std::string& pointer, GameObject& o,
                bool isInstance);
    // The component added, or null.
    Component* component(const nlohmann::json& desc, const std::string& pointer, GameObject& o);
    // Each component's required siblings (TypeBuilder::require), reported by object and class.
    void requirements(const std::vector<std::pair<const Component*, std::string>>& added,
                      const GameObject& o);
    void transform(const nlohmann::json& desc, const std::string& pointer, GameObject& o);
    void addId(const nlohmann::json& desc, const std::string& pointer, Object* target);
    // Paths name the template's objects: every target is found before any is renamed, and
    // before the file's fields are read, so those may name renamed objects by path.
    void findOverrideTargets(PendingOverrides& p);
    void applyOverrides(const PendingOverrides& p);
    void problem(const std::string& pointer, std::string message);

    ContentProblems& problems_;
    ReferenceScope scope_;
    bool asAssets_;
    std::vector<Root> roots_;
    std::vector<PendingFields> fields_;
    std::vector<PendingOverrides> overrides_;
};

} // namespace kv
