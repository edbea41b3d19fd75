/*
 * Turns asset names into GL textures and caches them, so each name is built or read from disk
 * once. A failed load is cached as null and shown as white, which also means that a file added
 * later is not picked up. Returned references stay valid as more textures are added, because map
 * nodes do not move.
 */
#include "frontend/scene/TextureLibrary.h"

#include "platform/core/Log.h"

#include <stb_image.h>

#include <vector>

namespace kv {

namespace {
// Light cells with a fine line every 32 pixels and a bold one every 128, so that movement
// over a flat ground reads at any height.
std::unique_ptr<GlTexture> makeGrid() {
    constexpr int kSize = 256;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel (128, 40) is bold, (32, 40) fine and (40, 40) plain. Both spacings divide 256,
            // so the pattern repeats without a seam.
            bool bold = x % 128 < 3 || y % 128 < 3;
            bool fine = x % 32 < 1 || y % 32 < 1;
            std::uint8_t v = bold ? 120 : fine ? 165 : 205;
            pixels.insert(pixels.end(), {v, v, v, 255});
        }
    return std::make_unique<GlTexture>(kSize, kSize, pixels.data(),
                                       GlTexture::Settings{true, true, true});
}
} // namespace

TextureLibrary::TextureLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = std::make_unique<GlTexture>(1, 1, white, GlTexture::Settings{true, false, false});
}

const GlTexture& TextureLibrary::get(std::string_view name) {
    if (name.empty())
        return *white_;
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        std::string key(name);
        auto texture = key == kGrid ? makeGrid() : load(key);
        it = textures_.emplace(std::move(key), std::move(texture)).first;
    }
    return it->second ? *it->second : *white_;
}

std::unique_ptr<GlTexture> TextureLibrary::load(const std::string& name) {
    std::filesystem::path file = folder_ / name;
    // A name that brings its own extension is used as it stands.
    if (!file.has_extension())
        file += ".png";
    int w = 0, h = 0, channels = 0;
    // GL rows run bottom-up.
    stbi_set_flip_vertically_on_load(1);
    // The 4 asks for RGBA whatever the file holds; channels only receives the file's own count.
    std::uint8_t* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::error("[Frontend] Texture '" + name + "' cannot be read from " + file.string() + ": " +
                   (stbi_failure_reason() ? stbi_failure_reason() : "unknown fault"));
        return nullptr;
    }
    auto texture = std::make_unique<GlTexture>(w, h, pixels, GlTexture::Settings{true, true, true});
    stbi_image_free(pixels);
    return texture;
}

} // namespace kv
