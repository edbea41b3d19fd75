#pragma once

#include <filesystem>

namespace kv {

// Loads every animation clip of a content folder (`*.json`) into Assets<AnimationClip> under
// the file's stem. A file holds keyframes ({"loop", "position", "rotation"}, see
// AnimationClip::fromJson) or a shake recipe ({"shake": {"length", "shakes", "amplitude",
// "degrees", "seed"}}). A file that cannot be read is logged by name and skipped.
class AnimationLibrary {
public:
    // Returns the number of clips registered.
    static int loadFolder(const std::filesystem::path& folder);
};

} // namespace kv
