#pragma once

#include <filesystem>

namespace kv {

class SceneLoader;

// The demo scene (content/scenes/Demo.json, outside the scene list) that the window opens
// until the game's own scenes exist.
class DemoScene {
public:
    static constexpr const char* kName = "Demo";

    // Builds the demo's objects into the current world's active scene. False, with an error
    // naming the file and the fault, when it cannot; nothing of it is left then.
    static bool load(const std::filesystem::path& contentRoot, SceneLoader& scenes);
};

} // namespace kv
