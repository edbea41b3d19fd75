#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/ContentProblem.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class GameObject;

// The templates of the content folder: every file under `templates/` holds
//   {"templates": [{object description}, ...]}
// and each root object is a template named by its name. Files are read when a template of
// theirs is first asked for, and built as asset objects of the current world. A file with
// problems is logged once and gives no templates.
class TemplateLibrary {
public:
    static constexpr const char* kFolder = "templates";

    explicit TemplateLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    GameObject* find(std::string_view name);
    // Off when the caller reports the problems itself (the content check).
    void setLogProblems(bool log) { logProblems_ = log; }
    // Builds every file now; the problems of every file are added to `problems`.
    void loadAll(ContentProblems& problems);
    std::vector<std::string> names();

private:
    enum class State { Unbuilt, Building, Built };
    struct File {
        std::string name;
        std::optional<nlohmann::json> doc;
        State state = State::Unbuilt;
        ContentProblems problems;
    };
    // A template reference found in a template's objects.
    struct Use {
        std::string name;
        std::string pointer;
    };
    struct Node {
        std::size_t file = 0;
        std::vector<Use> uses;
    };
    void index();
    void collectUses(const std::string& name, std::size_t file, const nlohmann::json& root,
                     const std::string& pointer);
    void reportCycles();
    void build(File& file);

    std::filesystem::path root_;
    bool indexed_ = false;
    bool logProblems_ = true;
    std::vector<File> files_;
    std::map<std::string, std::size_t, std::less<>> fileOf_;
    std::map<std::string, std::string, std::less<>> firstPlace_; // JSON pointer of each name
    std::map<std::string, Node, std::less<>> nodes_;
    std::map<std::string, Ref<GameObject>, std::less<>> built_;
};

} // namespace kv
