#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace kv {

// An off-screen RGBA8 picture to draw into and sample from, with a depth buffer when asked.
class RenderTarget {
public:
    RenderTarget(int width, int height, bool withDepth);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Keeps nothing of the old picture when the size changes.
    void resize(int width, int height);
    // Draws go here, over the whole picture.
    void bind() const;
    GLuint texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA8, row 0 at the bottom.
    std::vector<std::uint8_t> readPixels() const;
    // Replaces the picture with width * height RGBA8 pixels, row 0 at the bottom.
    void upload(const std::vector<std::uint8_t>& rgba);

    // Binds the window's own frame buffer at the given size.
    static void bindScreen(int width, int height);
    // Reads the bound frame buffer: RGBA8, row 0 at the bottom.
    static std::vector<std::uint8_t> readBound(int width, int height);

private:
    void create();
    void destroy();

    int width_;
    int height_;
    bool withDepth_;
    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint depth_ = 0;
};

} // namespace kv
