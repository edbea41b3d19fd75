#pragma once

#include <functional>

namespace kv {

class Material;
class RenderTexture;

// Full-screen draws of one image into another.
class Graphics {
public:
    // Draws `source` into `destination` through `material`'s shader pass. Headless (no drawer
    // installed) the pixels are copied, resampled to the destination's size.
    static void blit(const RenderTexture& source, RenderTexture& destination,
                     const Material& material);
    static void blit(const RenderTexture& source, RenderTexture& destination);

    // The window installs the GPU pass; null restores the copy.
    using Drawer = std::function<void(const RenderTexture& source, RenderTexture& destination,
                                      const Material* material)>;
    static void setDrawer(Drawer drawer);
};

} // namespace kv
