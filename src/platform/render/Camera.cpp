/*
 * Keeps the list of enabled cameras, supplies their picture size and projection, and runs an
 * object's image filters. Cameras add themselves to a shared list in onEnable and leave it in
 * onDisable, and main() and allCameras() read that list. The current camera is a second shared
 * value, set by setCurrent() and, for the length of a filter chain, by renderImage(). Projection
 * queries build a fresh CameraProjection from the transform and fields as they are at the call.
 */
#include "platform/render/Camera.h"

#include "platform/ui/Screen.h"

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageFilter.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace kv {

KV_REGISTER(Camera) {
    KV_FIELD(fieldOfView);
    KV_FIELD(nearClipPlane);
    KV_FIELD(farClipPlane);
    KV_FIELD(depth);
    KV_FIELD(backgroundColor);
}

namespace {
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
Ref<Camera> g_current;
} // namespace

void Camera::setPixelSize(int width, int height) {
    // Clamped to 1 because a stored 0 means the screen's size: setPixelSize(0, 0) gives a 1 x 1
    // picture, not a return to the screen.
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

int Camera::pixelWidth() const {
    return pixelWidth_ > 0 ? pixelWidth_ : std::max(1, Screen::width());
}

int Camera::pixelHeight() const {
    return pixelHeight_ > 0 ? pixelHeight_ : std::max(1, Screen::height());
}

CameraProjection Camera::projection() const {
    const Transform& t = transform();
    return {t.position(),
            t.rotation(),
            fieldOfView,
            nearClipPlane,
            farClipPlane,
            static_cast<float>(pixelWidth()),
            static_cast<float>(pixelHeight())};
}

Vector3 Camera::screenToViewportPoint(Vector3 s) const {
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 v) const {
    return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

void Camera::renderImage(RenderTexture& source, RenderTexture& destination) {
    // Taken once: a filter that switches another one mid-chain changes the next frame.
    std::vector<ImageFilter*> chain;
    for (ImageFilter* f : gameObject().getComponents<ImageFilter>())
        if (f->isActiveAndEnabled())
            chain.push_back(f);
    // The earlier camera is put back at the end, so a filter that renders through another camera
    // gets its own back as current.
    Ref<Camera> previous = g_current;
    g_current = this;
    if (chain.empty()) {
        Graphics::blit(source, destination);
    } else {
        // Two intermediates are enough, since a filter only needs the previous result. With three
        // filters the path is source, between[0], between[1], destination, so no filter reads the
        // intermediate it writes. Both have the source's size.
        RenderTexture between[2] = {RenderTexture(source.width(), source.height()),
                                    RenderTexture(source.width(), source.height())};
        RenderTexture* in = &source;
        for (std::size_t i = 0; i < chain.size(); ++i) {
            RenderTexture* out = i + 1 == chain.size() ? &destination : &between[i % 2];
            chain[i]->onRenderImage(*in, *out);
            in = out;
        }
    }
    g_current = previous;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->compareTag("MainCamera"))
            return c;
    return nullptr;
}

Camera* Camera::current() {
    return g_current.get();
}

void Camera::setCurrent(Camera* camera) {
    g_current = camera;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    // Returns a separate list, so a caller may enable or disable cameras while looping over it.
    for (const Ref<Camera>& r : enabledCameras())
        if (Camera* c = r.get(); c && !c->isDestroyPending())
            out.push_back(c);
    return out;
}

void Camera::onEnable() {
    auto& all = enabledCameras();
    std::erase_if(all, [](const Ref<Camera>& r) { return !r; }); // cameras of a finished world
    all.push_back(this);
}

void Camera::onDisable() {
    std::erase_if(enabledCameras(), [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

} // namespace kv
