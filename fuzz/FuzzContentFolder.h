#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A content folder of the fuzz process's own, for readers that take their text from files.
class FuzzContentFolder {
public:
    FuzzContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvessa-fuzz-XXXXXX");
        if (::mkdtemp(pattern.data()))
            root_ = pattern;
    }
    ~FuzzContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Writes `text` to `relative`, replacing what was there.
    void write(const std::string& relative, std::string_view text) const {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};
