#pragma once

#include "frontend/gl/RenderTarget.h"

#include <functional>
#include <map>
#include <memory>

namespace kv {

class Camera;
class FilterPass;
class Material;
class RenderTexture;

// Runs a camera's image filters on the GPU. The camera draws into cameraTarget(); the enabled
// filters run in the order they were added. Neighbouring built-in kinds are fused: their
// materials go to one pass that runs them as stages (FilterShaders), and present() draws the
// last such pass straight onto the screen, so a stack of built-in filters costs one
// full-screen pass in place of the copy to the screen. Game filters (their own
// onRenderImage) get stand-in RenderTextures and, through Graphics::blit, ping-pong the
// picture between two targets. While it lives it is the GPU drawer behind Graphics::blit.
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
    // Draws the camera target, filtered, onto the screen of that size.
    void present(Camera& camera, float time, int screenWidth, int screenHeight);
    // Off: every filter draws a pass of its own (the one-after-another picture fused passes
    // are compared with).
    void setFused(bool fused) { fused_ = fused; }

private:
    // The target holding the result, or null once `toScreen` drew the last pass there.
    const RenderTarget* process(Camera& camera, float time, const std::function<void()>* toScreen);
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
    bool fused_ = true;
    Slot slots_[3]; // 0 the camera's picture, 1 and 2 the ping-pong pair
    std::map<const RenderTexture*, std::unique_ptr<RenderTarget>> transient_;
};

} // namespace kv
