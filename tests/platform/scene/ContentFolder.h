#pragma once

#include <filesystem>
#include <string>

namespace kv::test {

// A content folder of its own for one test, removed afterwards.
class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Writes `text` to `relative` (folders are made as needed).
    void write(const std::string& relative, const std::string& text) const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace kv::test
