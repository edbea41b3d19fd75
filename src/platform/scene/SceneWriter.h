#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace kv {

class GameObject;

// Writes object trees in the scene file format ({"objects": [...]}). Objects and components
// that fields refer to get ids; references to anything outside the trees are written as
// null, templates by name and assets by their names. Template instances are written out
// in full.
class SceneWriter {
public:
    static nlohmann::json write(const std::vector<GameObject*>& roots);
};

} // namespace kv
