#pragma once

#include <filesystem>

namespace kv {

// Loads the named assets of a content folder that scenes refer to (layer names, sounds,
// animation clips, the primitive meshes, materials), so the game and the content check see
// the same ones.
class ContentAssets {
public:
    static void load(const std::filesystem::path& contentRoot);
};

} // namespace kv
