/*
 * Owns a framebuffer with an RGBA8 colour texture and, when asked, a depth renderbuffer, all made
 * and deleted as one set. A resize replaces the whole set, so a texture name taken from the getter
 * before it is stale afterwards. Drawing and reading back go through bind(), while upload() writes
 * straight into the texture. The GL context must be current for these calls, in the destructor
 * too.
 */
#include "frontend/gl/RenderTarget.h"

#include <algorithm>

namespace kv {

// Sizes are raised to at least 1, so a 0 x 0 request gives a 1 x 1 target: an attachment without
// area would make the framebuffer incomplete.
RenderTarget::RenderTarget(int width, int height, bool withDepth)
    : width_(std::max(1, width)), height_(std::max(1, height)), withDepth_(withDepth) {
    create();
}

RenderTarget::~RenderTarget() {
    destroy();
}

void RenderTarget::create() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // GL's default minifying filter expects mipmaps; with this single level the texture could not
    // be sampled without setting another.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Without depth, depth_ stays 0, which is what destroy() tests.
    if (withDepth_) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
}

void RenderTarget::destroy() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = texture_ = depth_ = 0;
}

void RenderTarget::resize(int width, int height) {
    // Clamped before comparing, so asking a 1 x 1 target for 0 x 0 counts as no change and keeps
    // its picture.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_)
        return;
    destroy();
    width_ = width;
    height_ = height;
    create();
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not stored in the framebuffer, so it has to be set again with each bind.
    glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> RenderTarget::readPixels() const {
    bind();
    return readBound(width_, height_);
}

void RenderTarget::upload(const std::vector<std::uint8_t>& rgba) {
    // A buffer that is too short is ignored, as GL would read past its end: 2 x 2 pixels need 16
    // bytes.
    if (rgba.size() < static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4)
        return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba.data());
}

void RenderTarget::bindScreen(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

std::vector<std::uint8_t> RenderTarget::readBound(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace kv
