#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

namespace kv {

// A 2D RGBA8 texture (row 0 at the bottom), or a coverage one: one byte a texel, read as white
// with that alpha (a font atlas, a quarter of the memory).
class GlTexture {
public:
    struct Settings {
        bool repeat = false;   // wrap instead of clamping at the edges
        bool mipmaps = false;  // for textures seen small and slanted (the ground)
        bool smooth = true;    // linear filtering
        bool coverage = false; // the pixels are one alpha byte each
    };
    GlTexture(int width, int height, const std::uint8_t* rgba, Settings settings);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Same size (and kind): replaces the pixels.
    void update(const std::uint8_t* rgba);
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_;
    int height_;
    bool mipmaps_;
    bool coverage_;
};

} // namespace kv
