#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/CameraProjection.h"

#include <vector>

namespace kv {

class RenderTexture;

// A perspective camera looking along its object's forward (+z). Its picture is the screen's
// size unless a renderer gives it another (setPixelSize, e.g. for a render target).
class Camera : public Behaviour {
    KV_COMPONENT(Camera, Behaviour)

public:
    float fieldOfView = 60.0f; // vertical, full angle (unit: degrees)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f; // cameras draw in rising depth order
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    void setPixelSize(int width, int height);
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / pixelHeight(); }

    CameraProjection projection() const;
    Vector3 worldToScreenPoint(Vector3 p) const { return projection().worldToScreenPoint(p); }
    Vector3 worldToViewportPoint(Vector3 p) const { return projection().worldToViewportPoint(p); }
    Vector3 viewportToWorldPoint(Vector3 v) const { return projection().viewportToWorldPoint(v); }
    Vector3 screenToWorldPoint(Vector3 s) const { return projection().screenToWorldPoint(s); }
    Ray viewportPointToRay(Vector3 v) const { return projection().viewportPointToRay(v.xy()); }
    Ray screenPointToRay(Vector3 s) const { return projection().screenPointToRay(s.xy()); }
    Vector3 screenToViewportPoint(Vector3 s) const;
    Vector3 viewportToScreenPoint(Vector3 v) const;

    // Runs the enabled image filters on this camera's object over `source` in the order they
    // were added, the last one writing `destination`; with none, copies. This camera is the
    // current one meanwhile.
    void renderImage(RenderTexture& source, RenderTexture& destination);

    // The first enabled camera tagged "MainCamera", in the order cameras were enabled.
    static Camera* main();
    // The camera drawing right now (set by the renderer), else null.
    static Camera* current();
    static void setCurrent(Camera* camera);
    // Enabled cameras of active objects, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    void onEnable() override;
    void onDisable() override;

private:
    int pixelWidth_ = 0; // 0: the screen's
    int pixelHeight_ = 0;
};

} // namespace kv
