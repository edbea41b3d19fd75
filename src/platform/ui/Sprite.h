#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <string>

namespace kv {

// A picture for images: a region of a texture. Registered by name with kv::Assets, which
// is how scene files name it.
struct Sprite {
    static constexpr const char* kAssetKind = "sprite";

    std::string name;
    std::string texture; // texture asset name
    // Pixels inside the texture, y down from the picture's top (as image editors count); its
    // size is the sprite's native size.
    Rect region;

    Vector2 size() const { return region.size(); }
};

} // namespace kv
