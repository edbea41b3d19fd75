#pragma once

#include "platform/scene/ContentProblem.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

struct SceneEntry {
    int position = 0;
    std::string name;
    std::string file; // relative to the content folder
};

// The game's scene list, `scenes.json` in the content folder:
//   {"scenes": [{"position": 0, "name": "Startup", "file": "scenes/Startup.json"}, ...]}
class SceneList {
public:
    static constexpr const char* kFile = "scenes.json";

    // Entries that are faulty are reported and left out.
    static SceneList read(const std::filesystem::path& root, ContentProblems& problems);

    const SceneEntry* at(int position) const;
    const SceneEntry* named(std::string_view name) const;
    const std::vector<SceneEntry>& entries() const { return entries_; }

private:
    std::vector<SceneEntry> entries_; // by position
};

} // namespace kv
