#pragma once

#include "platform/math/Color.h"

#include <vector>

namespace kv {

// An image a camera draws into and filters read and write. Headless it is a CPU buffer of
// linear RGBA pixels, row 0 at the bottom; the window keeps its own copy on the GPU. The CPU
// pixels (16 bytes each) are made only when first read or written, so an image that lives on
// the GPU (the window's stand-ins for the filters) never holds them.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Keeps nothing of the old picture when the size changes.
    void resize(int width, int height);

    Color pixel(int x, int y) const { return cpu()[index(x, y)]; }
    void setPixel(int x, int y, Color c) { cpu()[index(x, y)] = c; }
    void fill(Color c);
    std::vector<Color>& pixels() { return cpu(); }
    const std::vector<Color>& pixels() const { return cpu(); }
    // Whether the CPU pixels exist yet.
    bool hasPixels() const { return !pixels_.empty(); }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    std::vector<Color>& cpu() const;

    int width_;
    int height_;
    mutable std::vector<Color> pixels_; // empty until first used
};

} // namespace kv
