#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv {

// Finds the game's content folder (one that holds scenes.json) when --content does not name
// one: the source tree's content for an executable inside its build tree, then the installed
// layout beside the executable (bin/../share/korvessa), then korvessa/ under each folder of
// XDG_DATA_DIRS (default /usr/local/share:/usr/share).
class ContentLocator {
public:
    struct Where {
        std::filesystem::path executable;    // empty: not known
        std::filesystem::path buildTree;     // the tree this executable was built in
        std::filesystem::path sourceContent; // that build's content folder
        std::filesystem::path
            installedRelative;   // from the executable's folder, "../share/korvessa"
        std::string xdgDataDirs; // empty: the XDG default
    };
    struct Result {
        std::filesystem::path folder;              // empty when none was found
        std::vector<std::filesystem::path> looked; // in order, each place tried
        explicit operator bool() const { return !folder.empty(); }
    };

    static Result find(const Where& where);
    // For this process: its own executable, the build it comes from and the environment.
    static Where here();
    // "no game content found; looked in A, B and C (...)" for standard error.
    static std::string notFound(const Result& result);
};

} // namespace kv
