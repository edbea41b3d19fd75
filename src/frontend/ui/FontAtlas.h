#pragma once

#include "frontend/gl/GlTexture.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace kv {

// A TrueType font baked into textures, one per pixel size on first use. Covers Latin-1
// (U+0020..U+00FF); other characters show as '?'.
class FontAtlas {
public:
    static constexpr char32_t kFirst = 0x20;
    static constexpr int kCount = 0xE0;

    struct Glyph {
        // Quad around the pen position, y up (unit: pixels), and its texture corners.
        float left, bottom, right, top;
        float u0, v0, u1, v1;
        float advance;
    };
    struct Face {
        int pixelSize = 0;
        float ascent = 0;  // above the baseline
        float descent = 0; // below it (positive)
        float lineHeight = 0;
        std::unique_ptr<GlTexture> texture; // null for a font loaded for metrics only
        std::array<Glyph, kCount> glyphs{};

        const Glyph& glyph(char32_t c) const;
        float width(std::u32string_view text) const;
    };

    // Null, with an error naming the file, when it is missing or not a font.
    static std::unique_ptr<FontAtlas> load(const std::filesystem::path& file);
    // The same font for measuring only: its faces have metrics but no texture, so it needs no
    // GL context (layout checks, headless runs).
    static std::unique_ptr<FontAtlas> loadMetrics(const std::filesystem::path& file);

    // Sizes are rounded and kept within 4..160 pixels.
    const Face& face(float pixelSize);

    static std::u32string decodeUtf8(std::string_view text);

private:
    std::vector<unsigned char> data_;
    std::map<int, Face> faces_;
    bool upload_ = true;
};

} // namespace kv
