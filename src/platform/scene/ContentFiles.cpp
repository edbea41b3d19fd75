#include "platform/scene/ContentFiles.h"

#include <algorithm>
#include <fstream>

namespace kv {

namespace fs = std::filesystem;

std::optional<fs::path> ContentFiles::resolve(const fs::path& root, std::string_view relative,
                                              std::string& error) {
    fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) {
        error = "the file name must be relative to the content folder";
        return std::nullopt;
    }
    for (const fs::path& part : rel.lexically_normal())
        if (part == "..") {
            error = "the file name leaves the content folder";
            return std::nullopt;
        }
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root, ec);
    fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec) {
        error = "cannot resolve the file name: " + ec.message();
        return std::nullopt;
    }
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (b != base.end()) {
        error = "the file name leaves the content folder";
        return std::nullopt;
    }
    return full;
}

std::optional<nlohmann::json> ContentFiles::parse(std::string_view text, const std::string& file,
                                                  ContentProblems& problems) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // nlohmann's text starts with "[json.exception.parse_error.101] parse error at ...: "
        if (auto colon = what.find(": ", what.find("parse error")); colon != std::string::npos)
            what = what.substr(colon + 2);
        problems.push_back({file,
                            "line " + std::to_string(line) + ", column " + std::to_string(column),
                            "malformed JSON: " + what});
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ContentFiles::readJson(const fs::path& root,
                                                     const std::string& relative,
                                                     ContentProblems& problems,
                                                     std::atomic<float>* progress) {
    std::string error;
    auto path = resolve(root, relative, error);
    if (!path) {
        problems.push_back({relative, "", error});
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::error_code ec;
    auto size = fs::file_size(*path, ec);
    if (!in || ec || fs::is_directory(*path)) {
        problems.push_back({relative, "", "cannot read the file (" + path->string() + ")"});
        return std::nullopt;
    }
    std::string text;
    text.resize(size);
    // Reading is the part of a load whose share is known; parsing takes the rest.
    constexpr std::size_t kChunk = 1 << 16;
    std::size_t done = 0;
    while (done < size && in) {
        std::size_t n = std::min(kChunk, static_cast<std::size_t>(size) - done);
        in.read(text.data() + done, static_cast<std::streamsize>(n));
        done += static_cast<std::size_t>(in.gcount());
        if (progress)
            progress->store(0.5f * static_cast<float>(done) / static_cast<float>(size));
    }
    text.resize(done);
    auto json = parse(text, relative, problems);
    if (progress && json)
        progress->store(0.9f);
    return json;
}

std::vector<std::string> ContentFiles::listJson(const fs::path& root, std::string_view folder) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = root / folder;
    if (!fs::is_directory(dir, ec))
        return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            out.push_back(it->path().lexically_relative(root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace kv
