#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace kv {

// A camera's projection frozen at one moment: cheap to keep for many points in a frame.
// Viewport coordinates run 0..1 from the bottom-left corner; screen coordinates are pixels
// from the bottom-left. The z of a projected point is its distance in front of the camera
// along the view direction (world units), negative behind it.
class CameraProjection {
public:
    CameraProjection(Vector3 position, Quaternion rotation, float fieldOfView, float nearClip,
                     float farClip, float pixelWidth, float pixelHeight);

    Vector3 worldToViewportPoint(Vector3 world) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    // z is the distance in front of the camera.
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    // From the near plane through the point.
    Ray viewportPointToRay(Vector2 viewport) const;
    Ray screenPointToRay(Vector2 screen) const;

    const Matrix4x4& worldToCamera() const { return view_; }
    const Matrix4x4& projection() const { return projection_; }
    float pixelWidth() const { return width_; }
    float pixelHeight() const { return height_; }

private:
    Vector3 position_;
    Quaternion rotation_;
    Matrix4x4 view_;
    Matrix4x4 projection_;
    Matrix4x4 viewProjection_;
    float near_;
    float tanHalfY_;
    float aspect_;
    float width_;
    float height_;
};

} // namespace kv
