/*
 * Maps between layer names, indices and bit masks through one table of 32 strings shared by the
 * whole process. Lookups read the table on each call, so a name may resolve to another index after
 * loadNames or resetNames, while masks already built keep their bits. Loading fills a separate
 * array and moves it in only once the entire file has passed its checks.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentFiles.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <iterator>

namespace kv {

namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names defaultNames() {
    Names n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}

Names& names() {
    static Names n = defaultNames();
    return n;
}

} // namespace

int LayerMask::nameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them, slot 3 by default.
    if (name.empty())
        return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names()[i] == name)
            return i;
    return -1;
}

std::string LayerMask::layerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        return {};
    return names()[layer];
}

// With the default names, "Water" and "UI" give 16 | 32 = 48; a name given twice sets the same bit
// again.
int LayerMask::getMask(std::initializer_list<std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view n : layerNames) {
        int layer = nameToLayer(n);
        if (layer < 0)
            Log::warning("LayerMask: no layer is named '" + std::string(n) + "'");
        else
            mask |= 1 << layer;
    }
    return mask;
}

bool LayerMask::loadNames(const std::filesystem::path& file) {
    const std::string where = file.string();
    std::ifstream in(file);
    if (!in) {
        Log::error("LayerMask: cannot read " + where);
        return false;
    }
    std::string error;
    auto parsed = ContentFiles::parse(std::string(std::istreambuf_iterator<char>(in), {}), error);
    if (!parsed) {
        Log::error("LayerMask: " + where + " is not valid JSON (" + error + ")");
        return false;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
        Log::error("LayerMask: " + where + ": \"layers\" must be an array of names");
        return false;
    }
    const nlohmann::json& list = doc["layers"];
    if (list.size() > static_cast<std::size_t>(kLayerCount)) {
        Log::error("LayerMask: " + where + ": \"layers\" has " + std::to_string(list.size()) +
                   " entries, at most 32 are allowed");
        return false;
    }
    // Slots past the end of the list stay empty rather than keep their old names: a two-entry file
    // unnames layers 2 to 31.
    Names loaded;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string key = "\"layers\"[" + std::to_string(i) + "]";
        if (!list[i].is_string()) {
            Log::error("LayerMask: " + where + ": " + key + " must be a string");
            return false;
        }
        loaded[i] = list[i].get<std::string>();
        // nameToLayer returns the lowest match, so a second layer of the same name could never be
        // found by it. Empty entries may repeat.
        for (std::size_t j = 0; j < i; ++j)
            if (!loaded[i].empty() && loaded[j] == loaded[i]) {
                Log::error("LayerMask: " + where + ": " + key + " repeats the name '" + loaded[i] +
                           "'");
                return false;
            }
    }
    names() = std::move(loaded);
    return true;
}

void LayerMask::resetNames() {
    names() = defaultNames();
}

} // namespace kv
