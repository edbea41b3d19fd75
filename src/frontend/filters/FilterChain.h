#pragma once

#include "frontend/gl/RenderTarget.h"

#include <map>
#include <memory>

namespace kv {

class Camera;
class FilterPass;
class Material;
class RenderTexture;

// Runs a camera's image filters on the GPU. The camera draws into cameraTarget(); run() hands
// the enabled filters (in the order they were added) stand-in RenderTextures and, through
// Graphics::blit, ping-pongs the picture between two targets. With no enabled filter nothing
// is drawn at all. While it lives it is the GPU drawer behind Graphics::blit.
//
// A RenderTexture a filter makes itself is drawn too: its CPU pixels go up when it is read,
// and a picture drawn into it comes back down, so code that reads its pixels sees them.
class FilterChain {
public:
    explicit FilterChain(FilterPass& pass);
    ~FilterChain();
    FilterChain(const FilterChain&) = delete;
    FilterChain& operator=(const FilterChain&) = delete;

    // The picture a camera draws into (with a depth buffer), sized on each call.
    RenderTarget& cameraTarget(int width, int height);
    // The filtered picture of the camera target: the camera target itself when no filter
    // is enabled. `time` is the game time the animated filters see (unit: seconds).
    const RenderTarget& run(Camera& camera, float time);

private:
    struct Slot {
        std::unique_ptr<RenderTexture> image; // the stand-in filters see; made when needed
        std::unique_ptr<RenderTarget> target;
    };
    void draw(const RenderTexture& source, RenderTexture& destination, const Material* material);
    RenderTarget* slotTarget(const RenderTexture& image);
    RenderTexture& slotImage(Slot& slot);
    RenderTarget& transient(const RenderTexture& image, bool upload);

    FilterPass& pass_;
    float time_ = 0.0f;
    Slot slots_[3]; // 0 the camera's picture, 1 and 2 the ping-pong pair
    std::map<const RenderTexture*, std::unique_ptr<RenderTarget>> transient_;
};

} // namespace kv
