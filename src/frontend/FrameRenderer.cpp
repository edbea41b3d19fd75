/*
 * Draws a frame by passing the cameras one at a time through a shared off-screen picture. The
 * scene is drawn into the chain's camera target, then present() filters it and puts it on the
 * screen before the next camera reuses that target. Without a current world the frame is just
 * black.
 */
#include "frontend/FrameRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <algorithm>

namespace kv {

FrameRenderer::FrameRenderer(std::filesystem::path contentRoot, int width, int height)
    : width_(width), height_(height), textures_(contentRoot / "textures"), chain_(pass_),
      scene_(textures_), ui_(textures_, FontAtlas::load(contentRoot / "fonts/DejaVuSans.ttf")) {
    FilterPass::registerShaders();
}

void FrameRenderer::setSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void FrameRenderer::render() {
    RenderTarget::bindScreen(width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!World::current())
        return;
    std::vector<Camera*> cameras = Camera::allCameras();
    // Stable, so cameras of equal depth keep the order allCameras() gave them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) {
        RenderTarget& picture = chain_.cameraTarget(width_, height_);
        picture.bind();
        Camera::setCurrent(camera);
        scene_.draw(*camera, width_, height_);
        Camera::setCurrent(nullptr);
        chain_.present(*camera, Time::time(), width_, height_);
    }
    // Drawing the cameras binds other targets, so the screen must be bound again for the
    // interface.
    RenderTarget::bindScreen(width_, height_);
    ui_.draw(width_, height_);
}

std::vector<std::uint8_t> FrameRenderer::readScreen() const {
    RenderTarget::bindScreen(width_, height_);
    return RenderTarget::readBound(width_, height_);
}

} // namespace kv
