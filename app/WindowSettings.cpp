/*
 * Keeps the window's size and full screen state in one JSON settings file shared with other keys.
 * Loading starts from the built-in defaults and replaces them one value at a time, so a bad value
 * costs only itself and a bad file costs nothing but the remembered state. Saving reads the file
 * again, swaps in a new "window" object and puts the result in place by renaming a finished
 * temporary file. Failures come back as text for the caller to log.
 */
#include "WindowSettings.h"

#include "platform/scene/ContentFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kv {

namespace {
std::optional<nlohmann::json> readDocument(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    return ContentFiles::parse(std::string(std::istreambuf_iterator<char>(in), {}), error);
}
} // namespace

std::filesystem::path WindowSettings::file() {
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "korvessa" / "settings.json";
    // HOME must be absolute too. With neither variable usable the empty path tells load() to
    // return defaults and save() to refuse.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".config" / "korvessa" / "settings.json";
    return {};
}

WindowSettings WindowSettings::load(const std::filesystem::path& file,
                                    std::vector<std::string>& problems) {
    WindowSettings s;
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as absent, so the
    // defaults come back without a problem line.
    if (file.empty() || !std::filesystem::exists(file, ec))
        return s;
    std::string error;
    const auto doc = readDocument(file, error);
    if (!doc) {
        problems.push_back("[Settings] " + file.string() + ": " + error +
                           "; the window takes its default size");
        return s;
    }
    // A document that is valid JSON but not an object, such as [1, 2], is treated like one without
    // a "window" key.
    const auto window = doc->is_object() ? doc->find("window") : doc->end();
    if (window == doc->end())
        return s;
    if (!window->is_object()) {
        problems.push_back("[Settings] " + file.string() +
                           ": /window must be an object; the window takes its default size");
        return s;
    }
    auto size = [&](const char* key, int& into) {
        auto it = window->find(key);
        if (it == window->end())
            return;
        // The range is checked as long long before the cast, so a huge number is not cut down to
        // an int that looks valid. 1280.5 and "1280" are refused for their type. A width of 100 is
        // below 320, so `into` stays at 1280 and the message names both numbers.
        if (it->is_number_integer() && it->get<long long>() >= kMinSize &&
            it->get<long long>() <= kMaxSize) {
            into = static_cast<int>(it->get<long long>());
            return;
        }
        problems.push_back("[Settings] " + file.string() + ": /window/" + key +
                           " must be a whole number from " + std::to_string(kMinSize) + " to " +
                           std::to_string(kMaxSize) + ", not " + it->dump() + "; using " +
                           std::to_string(into));
    };
    size("width", s.width);
    size("height", s.height);
    if (auto it = window->find("fullscreen"); it != window->end()) {
        if (it->is_boolean())
            s.fullscreen = it->get<bool>();
        else
            problems.push_back("[Settings] " + file.string() +
                               ": /window/fullscreen must be true or false, not " + it->dump() +
                               "; using false");
    }
    return s;
}

bool WindowSettings::save(const std::filesystem::path& file, std::string& problem) const {
    if (file.empty()) {
        problem = "[Settings] Neither XDG_CONFIG_HOME nor HOME names a folder; the window's size "
                  "is not remembered";
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string ignored; // an unreadable file is replaced; load() has said so
        // Only a readable object is carried over. Its "window" entry is then replaced whole, so
        // extra keys inside that entry do not survive a save.
        if (auto old = readDocument(file, ignored); old && old->is_object())
            doc = std::move(*old);
    }
    // A window dragged smaller than the smallest size load() takes would not come back.
    doc["window"] = {{"width", std::clamp(width, kMinSize, kMaxSize)},
                     {"height", std::clamp(height, kMinSize, kMaxSize)},
                     {"fullscreen", fullscreen}};
    // The result is not tested here: if the folder is still missing, opening the temporary file
    // fails and is reported below.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".new";
    {
        // The inner scope closes the stream before the rename. The temporary file lies beside the
        // target, so the rename stays within one folder.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        if (!out.flush()) {
            problem = "[Settings] " + temp.string() +
                      " cannot be written; the window's size is "
                      "not remembered";
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        problem = "[Settings] " + file.string() + " cannot be replaced (" + ec.message() +
                  "); the window's size is not remembered";
        // `ec` is reused only after its message has been copied into `problem`.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace kv
