#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Which top folders of src/ a folder's sources may include from: the platform only itself,
// the game base the platform, every other game folder the platform, the game base and itself.
std::set<std::string> allowedFrom(const std::string& folder) {
    if (folder == "platform")
        return {"platform"};
    if (folder == "game")
        return {"platform", "game"};
    if (folder == "frontend")
        return {"platform", "frontend"};
    return {"platform", "game", folder};
}

TEST(IncludeRulesTest, EveryFolderIncludesOnlyWhatItMay) {
    const fs::path src = fs::path(KORVESSA_SOURCE_DIR) / "src";
    const std::regex include(R"re(^\s*#\s*include\s*"([^/"]+)/)re");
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
                std::smatch m;
                if (std::regex_search(line, m, include) && !allowed.contains(m[1].str()))
                    ADD_FAILURE() << fs::relative(file.path(), src).string() << ":" << number
                                  << " includes from src/" << m[1].str();
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100) << "the sources were not found under " << src;
}

} // namespace
} // namespace kv::test
