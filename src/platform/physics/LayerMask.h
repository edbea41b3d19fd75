#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kv {

// A set of the 32 object layers, one bit per layer. Layer names come from content
// (layers.json); until a file is loaded the engine's default names are in place.
struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value & (1 << layer)) != 0;
    }

    // -1 for a name no layer has.
    static int nameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string layerToName(int layer);
    // Unknown names are left out (with a warning naming them).
    static int getMask(std::initializer_list<std::string_view> names);

    // Replaces the names with those of the file: {"layers": ["Default", ...]} with at most 32
    // strings, "" for an unnamed slot. A bad file keeps the current names and logs why.
    static bool loadNames(const std::filesystem::path& file);
    static void resetNames();
};

} // namespace kv
