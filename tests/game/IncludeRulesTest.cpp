#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Which top folders of src/ a folder's sources may include from: the platform only itself,
// the game base the platform, the mission core the game base, every other game folder the
// mission core (its run values and controller) and itself, never a sibling.
std::set<std::string> allowedFrom(const std::string& folder) {
    if (folder == "platform")
        return {"platform"};
    if (folder == "game")
        return {"platform", "game"};
    if (folder == "mission")
        return {"platform", "game", "mission"};
    if (folder == "frontend")
        return {"platform", "frontend"};
    return {"platform", "game", "mission", folder};
}

// "platform" for `#include "platform/core/World.h"`; empty for other lines and <...> includes.
std::string includedFolder(const std::string& line) {
    const std::string directive = "#include \"";
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, directive.size(), directive) != 0)
        return {};
    std::size_t begin = at + directive.size();
    std::size_t slash = line.find('/', begin);
    std::size_t quote = line.find('"', begin);
    return slash < quote ? line.substr(begin, slash - begin) : std::string();
}

TEST(IncludeRulesTest, EveryFolderIncludesOnlyWhatItMay) {
    const fs::path src = fs::path(KORVESSA_SOURCE_DIR) / "src";
    int checked = 0;
    for (const auto& folder : fs::directory_iterator(src)) {
        if (!folder.is_directory())
            continue;
        const std::string name = folder.path().filename().string();
        const std::set<std::string> allowed = allowedFrom(name);
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            std::ifstream in(file.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::string from = includedFolder(line);
                if (!from.empty() && !allowed.contains(from))
                    ADD_FAILURE() << fs::relative(file.path(), src).string() << ":" << number
                                  << " includes from src/" << from;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100) << "the sources were not found under " << src;
}

} // namespace
} // namespace kv::test
