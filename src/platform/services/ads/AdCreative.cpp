/*
 * Converts a house ad to and from JSON and tells which ad formats it may fill. Reading starts from
 * a creative with default values, lets absent keys keep them, and stops at the first key of the
 * wrong shape, which the error text names.
 */
#include "platform/services/ads/AdCreative.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kv {

namespace {
nlohmann::json colorJson(Color c) {
    // Becomes a JSON array: nlohmann makes an object of a braced list only when each element is a
    // pair that starts with a string, as in toJson.
    return {c.r, c.g, c.b, c.a};
}

// A missing key is no error and leaves the default colour in place.
bool readColor(const nlohmann::json& j, const char* key, Color& out, std::string& error) {
    if (!j.contains(key))
        return true;
    const auto& v = j[key];
    if (!v.is_array() || v.size() < 3 || v.size() > 4 ||
        !std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); })) {
        error = std::string(key) + ": expected [r, g, b] or [r, g, b, a] with numbers 0 to 1";
        return false;
    }
    // Alpha may be left out: [1, 0, 0] gives an opaque red.
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
           v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

bool readText(const nlohmann::json& j, const char* key, std::string& out, std::string& error) {
    if (!j.contains(key))
        return true;
    if (!j[key].is_string()) {
        error = std::string(key) + ": expected a text";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}
} // namespace

bool AdCreative::servesFormat(const std::string& format) const {
    return formats.empty() || std::find(formats.begin(), formats.end(), format) != formats.end();
}

// The formats are not written, so a creative read back from this object serves every format.
nlohmann::json AdCreative::toJson() const {
    return {{"id", id},
            {"title", title},
            {"text", text},
            {"cta", callToAction},
            {"background", colorJson(background)},
            {"accent", colorJson(accent)}};
}

std::optional<AdCreative> AdCreative::fromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    AdCreative c;
    // The first failing reader ends the chain, so error holds its message and no later one
    // replaces it.
    if (!readText(j, "id", c.id, error) || !readText(j, "title", c.title, error) ||
        !readText(j, "text", c.text, error) || !readText(j, "cta", c.callToAction, error) ||
        !readColor(j, "background", c.background, error) ||
        !readColor(j, "accent", c.accent, error))
        return std::nullopt;
    // Catches both a missing id and an empty one, since readText accepts either.
    if (c.id.empty()) {
        error = "id: a creative needs a non-empty id";
        return std::nullopt;
    }
    if (j.contains("formats")) {
        const auto& f = j["formats"];
        if (!f.is_array() ||
            !std::all_of(f.begin(), f.end(), [](const auto& x) { return x.is_string(); })) {
            error = "formats: expected a list of format names";
            return std::nullopt;
        }
        for (const auto& x : f)
            c.formats.push_back(x.get<std::string>());
    }
    return c;
}

} // namespace kv
