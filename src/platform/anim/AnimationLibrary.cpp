/*
 * Turns a folder of JSON files into registered clips. loadFolder lists and sorts the files, parses
 * each, and sends it to shakeFrom when it has a "shake" key or to AnimationClip::fromJson
 * otherwise. Both report failure as a null clip plus an error text, which is logged before the
 * loop moves on to the next file.
 */
#include "platform/anim/AnimationLibrary.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace kv {

namespace {
// number returns its fallback both for a missing key and for a bad one, and only the bad one sets
// error. All five values are therefore read before error is tested, and with several bad keys the
// last message stands. error must be empty on entry, or a good recipe would be refused.
std::shared_ptr<AnimationClip> shakeFrom(const nlohmann::json& s, const std::string& name,
                                         const std::string& file, std::string& error) {
    auto number = [&](const char* key, double fallback, double low, double high) {
        auto it = s.find(key);
        if (it == s.end())
            return fallback;
        if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
            error = "The animation clip " + name + " in " + file + ": shake/" + key +
                    " must be a number from " + std::to_string(low) + " to " + std::to_string(high);
            return fallback;
        }
        return it->get<double>();
    };
    if (!s.is_object()) {
        error = "The animation clip " + name + " in " + file + ": shake must be an object";
        return nullptr;
    }
    const double length = number("length", 0.3, 0.001, 60);
    const double shakes = number("shakes", 6, 1, 1000);
    const double amplitude = number("amplitude", 0.1, 0, 1000);
    const double degrees = number("degrees", 1, 0, 360);
    // The upper bound is the largest 32-bit unsigned value, which keeps the cast below in range.
    const double seed = number("seed", 1, 0, 4294967295.0);
    if (!error.empty())
        return nullptr;
    // Casts drop fractions, so 6.9 shakes become 6; the lower limit of 1 keeps the count from
    // reaching 0.
    return AnimationClip::shake(name, static_cast<float>(length), static_cast<int>(shakes),
                                static_cast<float>(amplitude), static_cast<float>(degrees),
                                static_cast<unsigned>(seed));
}
} // namespace

int AnimationLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code overload makes a missing folder count as zero clips instead of throwing.
    if (!std::filesystem::is_directory(folder, ec))
        return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the load and log order repeatable.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& path : files) {
        const std::string name = path.stem().string();
        std::ifstream in(path);
        std::string error;
        auto parsed =
            ContentFiles::parse(std::string(std::istreambuf_iterator<char>(in), {}), error);
        if (!parsed) {
            Log::error("The animation clip file " + path.string() + " is not valid JSON (" + error +
                       ")");
            continue;
        }
        const nlohmann::json& doc = *parsed;
        // A document that is not an object gets end() here and falls through to fromJson, which
        // reports it.
        auto shake = doc.is_object() ? doc.find("shake") : doc.end();
        auto clip = shake != doc.end() ? shakeFrom(*shake, name, path.string(), error)
                                       : AnimationClip::fromJson(doc, name, path.string(), error);
        if (!clip) {
            Log::error(error);
            continue;
        }
        // shakeFrom sees only the inner recipe, so the loop flag beside it is applied here;
        // fromJson has already read its own.
        if (shake != doc.end())
            clip->loop = doc.value("loop", false);
        Assets::add<AnimationClip>(name, clip);
        ++loaded;
    }
    return loaded;
}

} // namespace kv
