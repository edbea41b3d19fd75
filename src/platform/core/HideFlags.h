#pragma once

#include <cstdint>

namespace kv {

// Editor-style hide flags: hidden objects are skipped by the searches that say so.
enum class HideFlags : std::uint8_t {
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSaveInEditor = 4,
    NotEditable = 8,
    DontSaveInBuild = 16,
    DontUnloadUnusedAsset = 32,
    DontSave = 4 | 16 | 32,
    HideAndDontSave = 1 | 4 | 8 | 16 | 32,
};

inline HideFlags operator|(HideFlags a, HideFlags b) {
    return static_cast<HideFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
inline bool hasFlag(HideFlags set, HideFlags flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) != 0;
}

} // namespace kv
