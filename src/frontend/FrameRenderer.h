#pragma once

#include "frontend/filters/FilterChain.h"
#include "frontend/filters/FilterPass.h"
#include "frontend/scene/SceneRenderer.h"
#include "frontend/scene/TextureLibrary.h"
#include "frontend/ui/UiRenderer.h"
#include "platform/core/Subsystem.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kv {

// The render stage of the frame: every enabled camera in rising depth order draws its
// picture, runs its filters and lands on the screen; then the interface goes on top. The
// caller shows the result (Window::swap) after reading it back if it wants to.
class FrameRenderer : public Subsystem {
public:
    // `contentRoot` holds textures/ and fonts/DejaVuSans.ttf. Needs a current GL context.
    FrameRenderer(std::filesystem::path contentRoot, int width, int height);

    void setSize(int width, int height);
    void render() override;
    // The screen as drawn by the last render(): RGBA8, row 0 at the bottom.
    std::vector<std::uint8_t> readScreen() const;
    int width() const { return width_; }
    FilterChain& filters() { return chain_; }
    SceneRenderer& scene() { return scene_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    TextureLibrary textures_;
    FilterPass pass_;
    FilterChain chain_;
    SceneRenderer scene_;
    UiRenderer ui_;
};

} // namespace kv
