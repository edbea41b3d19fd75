#pragma once

#include "platform/math/Color.h"

#include <vector>

namespace kv {

// An image a camera draws into and filters read and write. Headless it is a CPU buffer of
// linear RGBA pixels, row 0 at the bottom; the window keeps its own copy on the GPU.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Keeps nothing of the old picture when the size changes.
    void resize(int width, int height);

    Color pixel(int x, int y) const { return pixels_[index(x, y)]; }
    void setPixel(int x, int y, Color c) { pixels_[index(x, y)] = c; }
    void fill(Color c);
    std::vector<Color>& pixels() { return pixels_; }
    const std::vector<Color>& pixels() const { return pixels_; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<Color> pixels_;
};

} // namespace kv
