#pragma once

#include "frontend/gl/GlTexture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

// Textures by asset name: "Grid" (the ground grid, made in code), otherwise a PNG or JPEG
// file in the texture folder ("crosshair" is crosshair.png there). Loaded on first use.
class TextureLibrary {
public:
    static constexpr const char* kGrid = "Grid";

    explicit TextureLibrary(std::filesystem::path folder);

    // White for an empty name and, after one error naming the file, for a file that is
    // missing or cannot be decoded.
    const GlTexture& get(std::string_view name);
    const GlTexture& white() { return *white_; }

private:
    std::unique_ptr<GlTexture> load(const std::string& name);

    std::filesystem::path folder_;
    std::unique_ptr<GlTexture> white_;
    std::map<std::string, std::unique_ptr<GlTexture>, std::less<>> textures_; // null: failed
};

} // namespace kv
