/*
 * Reads a font file into memory and, for each pixel size asked for, bakes one bitmap of its
 * characters with their metrics. The file's bytes are kept for the atlas's whole life, because
 * every new size is baked from them. Text has to be decoded from UTF-8 to code points before it is
 * measured or looked up in a face.
 */
#include "frontend/ui/FontAtlas.h"

#include "platform/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace kv {

// The replacement '?' lies inside the range itself, at index 0x3F - 0x20 = 31, so the lookup stays
// within the array.
const FontAtlas::Glyph& FontAtlas::Face::glyph(char32_t c) const {
    if (c < kFirst || c >= kFirst + kCount)
        c = U'?';
    return glyphs[c - kFirst];
}

// Adds up advances without kerning. A newline would count as a '?', so callers split lines first.
float FontAtlas::Face::width(std::u32string_view text) const {
    float w = 0;
    for (char32_t c : text)
        w += glyph(c).advance;
    return w;
}

std::unique_ptr<FontAtlas> FontAtlas::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra brackets around the first argument keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (data.empty()) {
        Log::error("[Frontend] The font " + file.string() + " cannot be read");
        return nullptr;
    }
    stbtt_fontinfo info;
    if (stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 || !stbtt_InitFont(&info, data.data(), 0)) {
        Log::error("[Frontend] " + file.string() + " is not a TrueType font");
        return nullptr;
    }
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    // info points into these bytes and is dropped here; face() sets up its own from data_.
    atlas->data_ = std::move(data);
    return atlas;
}

// The flag has to change before the first face() call, since a face once built is never built
// again.
std::unique_ptr<FontAtlas> FontAtlas::loadMetrics(const std::filesystem::path& file) {
    auto atlas = load(file);
    if (atlas)
        atlas->upload_ = false;
    return atlas;
}

// The reference stays valid when further sizes are added, as map nodes do not move; text layout
// holds pointers to several faces at once. A size of 13.6 gives the 14 pixel face, 2 gives 4 and
// 500 gives 160.
const FontAtlas::Face& FontAtlas::face(float pixelSize) {
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 160);
    auto it = faces_.find(size);
    if (it != faces_.end())
        return it->second;

    Face& f = faces_[size];
    f.pixelSize = size;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), 0);
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    f.ascent = static_cast<float>(ascent) * scale;
    // The font's descent is negative below the baseline, hence the sign change. With scaled values
    // of 15, -5 and a gap of 2, descent is 5 and the line height 22.
    f.descent = -static_cast<float>(descent) * scale;
    f.lineHeight = static_cast<float>(ascent - descent + gap) * scale;

    std::array<stbtt_bakedchar, kCount> baked{};
    int side = 128;
    std::vector<unsigned char> alpha;
    // The bake returns a positive number only when every character fitted. Otherwise the side
    // doubles from 128 and the bake starts again on a cleared bitmap; at 4096 the result is taken
    // as it is.
    for (;; side *= 2) {
        alpha.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        if (stbtt_BakeFontBitmap(data_.data(), 0, static_cast<float>(size), alpha.data(), side,
                                 side, static_cast<int>(kFirst), kCount, baked.data()) > 0 ||
            side >= 4096)
            break;
    }
    // Without a texture the bake above is still needed, because it supplies the offsets and
    // advances.
    if (upload_) {
        // Read as white with the coverage as alpha, so text draws through the image shader.
        GlTexture::Settings settings;
        settings.coverage = true;
        f.texture = std::make_unique<GlTexture>(side, side, alpha.data(), settings);
    }
    const float inv = 1.0f / static_cast<float>(side);
    for (int i = 0; i < kCount; ++i) {
        // The order of values follows Glyph's fields. With yoff = -10 and 12 rows, bottom is -(-10
        // + 12) = -2 and top is 10; v0 therefore comes from y1, the lower row.
        const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
        // The bitmap's rows run downwards from the glyph's top; y offsets are below the pen.
        f.glyphs[static_cast<std::size_t>(i)] = {b.xoff,
                                                 -(b.yoff + static_cast<float>(b.y1 - b.y0)),
                                                 b.xoff + static_cast<float>(b.x1 - b.x0),
                                                 -b.yoff,
                                                 b.x0 * inv,
                                                 b.y1 * inv,
                                                 b.x1 * inv,
                                                 b.y0 * inv,
                                                 b.xadvance};
    }
    return f;
}

std::u32string FontAtlas::decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow; a stray continuation byte matches
        // none of the patterns and gives -1.
        int extra = c < 0x80           ? 0
                    : (c >> 5) == 0x6  ? 1
                    : (c >> 4) == 0xE  ? 2
                    : (c >> 3) == 0x1E ? 3
                                       : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: five, four or three bits for one, two or three
        // following bytes. C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        // After a broken sequence only the lead byte is skipped, so C3 41 becomes "?A" and the A
        // is not lost.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

} // namespace kv
