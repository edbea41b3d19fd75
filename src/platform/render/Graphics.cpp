/*
 * Sends full-screen draws to the installed drawer, or copies pixels on the CPU when there is none.
 * Both blit overloads share the one drawer, which gets a null material from the overload without
 * one.
 */
#include "platform/render/Graphics.h"

#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace kv {

namespace {
Graphics::Drawer g_drawer;

void copy(const RenderTexture& from, RenderTexture& to) {
    if (from.width() == to.width() && from.height() == to.height()) {
        to.pixels() = from.pixels();
        return;
    }
    // Nearest pixel: enough for tests and thumbnails.
    for (int y = 0; y < to.height(); ++y)
        for (int x = 0; x < to.width(); ++x)
            to.setPixel(x, y,
                        from.pixel(x * from.width() / to.width(), y * from.height() / to.height()));
}
} // namespace

void Graphics::blit(const RenderTexture& source, RenderTexture& destination,
                    const Material& material) {
    if (g_drawer)
        g_drawer(source, destination, &material);
    else
        copy(source, destination);
}

void Graphics::blit(const RenderTexture& source, RenderTexture& destination) {
    if (g_drawer)
        g_drawer(source, destination, nullptr);
    else
        copy(source, destination);
}

void Graphics::setDrawer(Drawer drawer) {
    g_drawer = std::move(drawer);
}

} // namespace kv
