#pragma once

#include "platform/scene/ContentProblem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kv {

// Loads the named assets of a content folder that scenes refer to (layer names, sounds,
// animation clips, the primitive meshes, materials), so the game and the content check see
// the same ones.
class ContentAssets {
public:
    // The asset lists read from a file of their own, the kind of asset each one names, and
    // how a blank asset of that kind is put under a name (or taken away again) for the content
    // check of a folder whose list cannot be read.
    struct ListFile {
        const char* file;
        const char* assetKind;
        void (*standIn)(const std::string& name, bool add);
    };
    static const std::vector<ListFile>& listFiles();

    // Faults of the list files are logged, or added to `problems` when it is given (the
    // content check reports them itself).
    static void load(const std::filesystem::path& contentRoot, ContentProblems* problems = nullptr);
};

} // namespace kv
