/*
 * Creates a 2D texture from 8-bit pixels, either four channels or a single coverage channel, and
 * can replace its whole picture later at the same size. Both paths leave the texture bound on the
 * active unit.
 */
#include "frontend/gl/GlTexture.h"

namespace kv {

GlTexture::GlTexture(int width, int height, const std::uint8_t* rgba, Settings settings)
    : width_(width), height_(height), mipmaps_(settings.mipmaps), coverage_(settings.coverage) {
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed: with the default alignment of 4, a coverage row 3 pixels wide would
    // be read as 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (coverage_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, rgba);
        // Shaders read coverage as white with the stored byte as alpha: 255 is opaque white, 0
        // fully transparent.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    const GLint wrap = settings.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint mag = settings.smooth ? GL_LINEAR : GL_NEAREST;
    // With mipmaps, minifying blends between levels even when smooth is off.
    const GLint min = settings.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (settings.mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &id_);
}

void GlTexture::update(const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, coverage_ ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, rgba);
    // Only level 0 was replaced, so the smaller levels would still show the old picture.
    if (mipmaps_)
        glGenerateMipmap(GL_TEXTURE_2D);
}

} // namespace kv
