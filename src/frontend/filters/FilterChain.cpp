/*
 * Runs a camera's enabled image filters over its picture, on the GPU where it can. Slot 0 holds
 * the camera's picture, and slots 1 and 2 take turns as the output of each step. Filters that
 * offer a material are drawn by the chain itself, several in one pass if fused_ is set; the others
 * run their own onRenderImage(), whose draws come back through the Graphics drawer into draw().
 * cameraTarget() must be called first, since the other slots take their size from slot 0.
 */
#include "frontend/filters/FilterChain.h"

#include "frontend/filters/FilterPass.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageFilter.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {
std::vector<std::uint8_t> toBytes(const RenderTexture& image) {
    std::vector<std::uint8_t> out;
    out.reserve(image.pixels().size() * 4);
    // Clamped first, since a value outside 0 to 1 would not fit a byte; 0.5 becomes 127.5 and
    // rounds to 128.
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (const Color& c : image.pixels()) {
        out.push_back(byte(c.r));
        out.push_back(byte(c.g));
        out.push_back(byte(c.b));
        out.push_back(byte(c.a));
    }
    return out;
}

void fromBytes(const std::vector<std::uint8_t>& bytes, RenderTexture& image) {
    auto& pixels = image.pixels();
    // Stops at the shorter of the two, leaving any further pixels as they were.
    for (std::size_t i = 0; i < pixels.size() && i * 4 + 3 < bytes.size(); ++i)
        pixels[i] = Color{bytes[i * 4] / 255.0f, bytes[i * 4 + 1] / 255.0f,
                          bytes[i * 4 + 2] / 255.0f, bytes[i * 4 + 3] / 255.0f};
}
} // namespace

FilterChain::FilterChain(FilterPass& pass) : pass_(pass) {
    Graphics::setDrawer([this](const RenderTexture& source, RenderTexture& destination,
                               const Material* material) { draw(source, destination, material); });
}

FilterChain::~FilterChain() {
    // The drawer holds this chain's address, so it must be removed before the chain is gone.
    Graphics::setDrawer(nullptr);
}

RenderTarget& FilterChain::cameraTarget(int width, int height) {
    Slot& s = slots_[0];
    // Only this slot is made with the extra true argument; the other targets pass false.
    if (!s.target)
        s.target = std::make_unique<RenderTarget>(width, height, true);
    s.target->resize(width, height);
    return *s.target;
}

// The image stands for its slot when filters are called: slotTarget() finds the GPU picture by
// comparing the image's address.
RenderTexture& FilterChain::slotImage(Slot& slot) {
    const int w = slots_[0].target->width(), h = slots_[0].target->height();
    if (!slot.image)
        slot.image = std::make_unique<RenderTexture>(w, h);
    else if (slot.image->width() != w || slot.image->height() != h)
        slot.image->resize(w, h);
    return *slot.image;
}

const RenderTarget& FilterChain::run(Camera& camera, float time) {
    return *process(camera, time, nullptr);
}

void FilterChain::present(Camera& camera, float time, int screenWidth, int screenHeight) {
    const std::function<void()> toScreen = [&] {
        RenderTarget::bindScreen(screenWidth, screenHeight);
    };
    // Null means the last pass has already drawn to the screen; otherwise the result is copied
    // there without a material.
    if (const RenderTarget* result = process(camera, time, &toScreen)) {
        toScreen();
        pass_.draw(result->texture(), result->width(), result->height(), nullptr, 0.0f);
    }
}

const RenderTarget* FilterChain::process(Camera& camera, float time,
                                         const std::function<void()>* toScreen) {
    std::vector<ImageFilter*> chain;
    for (ImageFilter* f : camera.gameObject().getComponents<ImageFilter>())
        if (f->isActiveAndEnabled())
            chain.push_back(f);
    if (chain.empty())
        return slots_[0].target.get();

    time_ = time;
    // Filters may ask for the current camera, so it is set for the run and the earlier one put
    // back at the end.
    Camera* previous = Camera::current();
    Camera::setCurrent(&camera);
    RenderTexture* in = &slotImage(slots_[0]);
    RenderTexture* between[2] = {&slotImage(slots_[1]), &slotImage(slots_[2])};
    int written = 0;
    // Gives slot 1, then 2, then 1 again, so a step never writes to the picture it reads.
    auto next = [&] { return between[written++ % 2]; };
    bool onScreen = false;
    std::vector<const Material*> passes; // null for a game filter
    // Every filter is prepared before the first one draws, because fusing needs to know whether
    // the next one has a material.
    for (ImageFilter* f : chain)
        passes.push_back(f->preparePass());
    std::vector<const Material*> stages;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const Material* m = passes[i];
        if (!m) {
            // No stages are waiting here: a material followed by a game filter has already been
            // drawn below.
            RenderTexture* out = next();
            chain[i]->onRenderImage(*in, *out);
            in = out;
            continue;
        }
        stages.push_back(m);
        const bool last = i + 1 == chain.size();
        // With fusing on, materials A and B, a game filter G and a material C give A and B in one
        // draw to slot 1, G to slot 2, and C straight to the screen.
        if (fused_ && !last && passes[i + 1])
            continue;
        const RenderTarget* from = slotTarget(*in);
        // Only present() passes toScreen; for run() the last pass lands in a slot that can be
        // returned.
        if (last && toScreen && fused_) {
            (*toScreen)();
            onScreen = true;
        } else {
            RenderTexture* out = next();
            slotTarget(*out)->bind();
            in = out;
        }
        pass_.draw(from->texture(), from->width(), from->height(), stages, time_);
        stages.clear();
    }
    Camera::setCurrent(previous);
    // The entries are keyed by address, so they are dropped before another image could turn up at
    // the same one.
    transient_.clear();
    return onScreen ? nullptr : slotTarget(*in);
}

RenderTarget* FilterChain::slotTarget(const RenderTexture& image) {
    // Null tells the caller that the image is a filter's own and not one of the slots.
    for (Slot& s : slots_)
        if (s.image.get() == &image) {
            // The ping-pong pictures are made when first drawn into: a stack that goes
            // straight to the screen never needs them.
            if (!s.target)
                s.target = std::make_unique<RenderTarget>(image.width(), image.height(), false);
            s.target->resize(image.width(), image.height());
            return s.target.get();
        }
    return nullptr;
}

RenderTarget& FilterChain::transient(const RenderTexture& image, bool upload) {
    auto& t = transient_[&image];
    if (!t) {
        t = std::make_unique<RenderTarget>(image.width(), image.height(), false);
        // Uploaded only when first met as a source. An image drawn into earlier in the run already
        // has its pixels on the GPU.
        if (upload)
            t->upload(toBytes(image));
    }
    return *t;
}

void FilterChain::draw(const RenderTexture& source, RenderTexture& destination,
                       const Material* material) {
    RenderTarget* from = slotTarget(source);
    if (!from)
        from = &transient(source, true);
    RenderTarget* to = slotTarget(destination);
    // A filter's own destination is read back into its pixels after the draw, so code on the CPU
    // sees the result; slots stay on the GPU.
    const bool foreign = to == nullptr;
    if (foreign)
        to = &transient(destination, false);
    to->bind();
    pass_.draw(from->texture(), from->width(), from->height(), material, time_);
    if (foreign)
        fromBytes(to->readPixels(), destination);
}

} // namespace kv
