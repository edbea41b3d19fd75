/*
 * Gives a test a fresh directory under the system's temporary folder, fills it on request and
 * deletes it with the object.
 */
#include "platform/scene/ContentFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace kv::test {

ContentFolder::ContentFolder() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, and the counter separates
    // folders within one.
    path_ = std::filesystem::temp_directory_path() /
            ("korvessa-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ContentFolder::~ContentFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ContentFolder::write(const std::string& relative, const std::string& text) const {
    auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
}

} // namespace kv::test
