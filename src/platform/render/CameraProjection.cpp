/*
 * Converts points between world, viewport and screen space for one fixed camera pose. The
 * constructor derives the matrices and the half-angle tangent once. Projecting goes through the
 * combined matrix, while the way back rebuilds the point from the tangent, aspect and depth
 * without inverting a matrix.
 */
#include "platform/render/CameraProjection.h"

#include <algorithm>
#include <cmath>

namespace kv {

CameraProjection::CameraProjection(Vector3 position, Quaternion rotation, float fieldOfView,
                                   float nearClip, float farClip, float pixelWidth,
                                   float pixelHeight)
    : position_(position), rotation_(rotation.normalized()), near_(nearClip),
      tanHalfY_(std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f)),
      aspect_(pixelWidth / std::max(1.0f, pixelHeight)), width_(pixelWidth), height_(pixelHeight) {
    // The translation applies first, moving the camera to the origin, and then the inverse
    // rotation turns the world into its axes.
    view_ = Matrix4x4::rotate(Quaternion::inverse(rotation_)) * Matrix4x4::translate(-position_);
    projection_ = Matrix4x4::perspective(fieldOfView, aspect_, nearClip, farClip);
    viewProjection_ = projection_ * view_;
}

Vector3 CameraProjection::worldToViewportPoint(Vector3 world) const {
    const Vector4 clip = viewProjection_ * Vector4(world, 1.0f);
    // Clip w is the view depth; a point in the camera's own plane has no projection.
    const float w = clip.w != 0.0f ? clip.w : 1e-7f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, clip.w};
}

Vector3 CameraProjection::worldToScreenPoint(Vector3 world) const {
    const Vector3 v = worldToViewportPoint(world);
    return {v.x * width_, v.y * height_, v.z};
}

Vector3 CameraProjection::viewportToWorldPoint(Vector3 viewport) const {
    const float z = viewport.z;
    // At depth z the view reaches tanHalfY_ * z above and below its centre. With a 90 degree field
    // of view, aspect 2 and z 10, viewport (1, 0.5) becomes local (20, 0, 10).
    const Vector3 local{(2.0f * viewport.x - 1.0f) * tanHalfY_ * aspect_ * z,
                        (2.0f * viewport.y - 1.0f) * tanHalfY_ * z, z};
    return position_ + rotation_ * local;
}

Vector3 CameraProjection::screenToWorldPoint(Vector3 screen) const {
    return viewportToWorldPoint({screen.x / width_, screen.y / height_, screen.z});
}

Ray CameraProjection::viewportPointToRay(Vector2 viewport) const {
    // The near distance must not be 0, or the point falls on the camera position and the ray has
    // no direction.
    const Vector3 onNear = viewportToWorldPoint({viewport.x, viewport.y, near_});
    return Ray(onNear, onNear - position_);
}

Ray CameraProjection::screenPointToRay(Vector2 screen) const {
    return viewportPointToRay({screen.x / width_, screen.y / height_});
}

} // namespace kv
