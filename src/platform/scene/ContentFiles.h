#pragma once

#include "platform/scene/ContentProblem.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Reading files of the content folder. Names come from content files themselves, so a
// name that would leave the folder (absolute, "..", a link pointing out) is refused.
// Safe to use from a worker thread.
class ContentFiles {
public:
    // Deeper nesting is refused when parsing: code that walks a document recurses per level.
    static constexpr std::size_t kMaxDepth = 1000;

    // The file's full path, or nothing (with the reason in `error`).
    static std::optional<std::filesystem::path>
    resolve(const std::filesystem::path& root, std::string_view relative, std::string& error);

    // Parses `text`; a fault is reported with its line and column (nesting too deep: with the
    // JSON pointer of the value). Never throws.
    static std::optional<nlohmann::json> parse(std::string_view text, const std::string& file,
                                               ContentProblems& problems);
    // The same for readers with messages of their own: `error` gets "where: what".
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);
    // Reads and parses a content file. `progress`, when given, rises from 0 to 1 while
    // the file is read and parsed.
    static std::optional<nlohmann::json> readJson(const std::filesystem::path& root,
                                                  const std::string& relative,
                                                  ContentProblems& problems,
                                                  std::atomic<float>* progress = nullptr);

    // Every *.json below `root/folder`, as content-relative names with '/', sorted.
    static std::vector<std::string> listJson(const std::filesystem::path& root,
                                             std::string_view folder);
};

} // namespace kv
