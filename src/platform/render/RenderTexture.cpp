/*
 * Makes the CPU pixels on demand: reads and writes go through cpu(), which allocates clear pixels
 * when none exist.
 */
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace kv {

RenderTexture::RenderTexture(int width, int height) : width_(0), height_(0) {
    resize(width, height);
}

void RenderTexture::resize(int width, int height) {
    // At least 1 by 1, so an empty vector can mean "not made yet".
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    std::vector<Color>().swap(pixels_); // made again when used
}

std::vector<Color>& RenderTexture::cpu() const {
    if (pixels_.empty())
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                       Color::clear());
    return pixels_;
}

void RenderTexture::fill(Color c) {
    std::fill(cpu().begin(), cpu().end(), c);
}

} // namespace kv
