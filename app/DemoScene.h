#pragma once

#include <filesystem>

namespace kv {

class SceneLoader;

// The demo scene of content/demo/ that the window opens until the game's own scenes exist:
// Demo.json (objects, in the scene file format) with the materials of materials.json. The
// unit primitives are named meshes ("Box", "Sphere", ...) for it and for any other scene.
class DemoScene {
public:
    static constexpr const char* kName = "Demo";

    // Registers the primitive meshes and the demo materials as named assets.
    static void registerAssets(const std::filesystem::path& contentRoot);
    // Builds the demo's objects into the current world's active scene. False, with an error
    // naming the file and the fault, when it cannot; nothing of it is left then.
    static bool load(const std::filesystem::path& contentRoot, SceneLoader& scenes);
};

} // namespace kv
