#include "mission/DroneSight.h"

#include "game/Seams.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace kv {

namespace {

struct Point2 {
    float x, z;
};

// Keeps the part of a convex polygon where a.x * x + a.z * z <= b.
std::vector<Point2> clip(const std::vector<Point2>& polygon, Point2 a, float b) {
    constexpr float kSlack = 1e-4f;
    std::vector<Point2> out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point2 p = polygon[i], q = polygon[(i + 1) % n];
        const float fp = a.x * p.x + a.z * p.z - b, fq = a.x * q.x + a.z * q.z - b;
        if (fp <= kSlack)
            out.push_back(p);
        if ((fp < -kSlack && fq > kSlack) || (fp > kSlack && fq < -kSlack)) {
            const float t = fp / (fp - fq);
            out.push_back({p.x + (q.x - p.x) * t, p.z + (q.z - p.z) * t});
        }
    }
    return out;
}

std::string number(float v) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v == 0.0f ? 0.0f : v).ptr;
    return std::string(text, end);
}

} // namespace

DroneSight::DroneSight(IDroneReach::Reach reach, Vector3 cameraOffset, Quaternion cameraRotation,
                       float fieldOfView, float nearClip, float farClip)
    : reach_(std::move(reach)), offset_(cameraOffset), right_(cameraRotation * Vector3::right()),
      up_(cameraRotation * Vector3::up()), forward_(cameraRotation * Vector3::forward()),
      tanHalfV_(std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * kEdgeMargin),
      tanHalfH_(std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * kNarrowestAspect * kEdgeMargin),
      near_(nearClip), far_(farClip * kFogDepth) {
    if (reach_.minX > reach_.maxX)
        std::swap(reach_.minX, reach_.maxX);
    if (reach_.minZ > reach_.maxZ)
        std::swap(reach_.minZ, reach_.maxZ);
}

std::optional<DroneSight> DroneSight::of(const GameObject& rig, std::string& error) {
    const IDroneReach* reach = Seams::on<IDroneReach>(rig);
    const Camera* camera = rig.getComponentInChildren<Camera>(true);
    if (!reach || !camera) {
        error = "the drone rig '" + rig.name() + "' has no camera";
        return std::nullopt;
    }
    IDroneReach::Reach r = reach->reach();
    const Transform& root = rig.transform();
    // The turn the root makes once it is live, applied to the camera riding on it.
    const Quaternion running = r.keepsRotation ? root.rotation() : Quaternion::identity();
    const Quaternion turn = running * Quaternion::inverse(root.rotation());
    const Vector3 offset = turn * (camera->transform().position() - root.position());
    return DroneSight(std::move(r), offset, turn * camera->transform().rotation(),
                      camera->fieldOfView, camera->nearClipPlane, camera->farClipPlane);
}

bool DroneSight::sees(Vector3 point) const {
    for (float h : reach_.heights)
        if (seesFrom(h, point))
            return true;
    return false;
}

// The camera at root (x, h, z) sees the point when its camera-space coordinates meet six
// linear conditions; each is a half-plane of (x, z), so the pan positions that see it form a
// convex polygon, cut here out of the pan rectangle.
bool DroneSight::seesFrom(float height, Vector3 point) const {
    // d = point - camera = d0 - (x, 0, z)
    const Vector3 d0 = point - offset_ - Vector3{0.0f, height, 0.0f};
    std::vector<Point2> area{{reach_.minX, reach_.minZ},
                             {reach_.maxX, reach_.minZ},
                             {reach_.maxX, reach_.maxZ},
                             {reach_.minX, reach_.maxZ}};
    // d . g <= c  is  -g.x * x - g.z * z <= c - d0 . g
    const auto keep = [&](Vector3 g, float c) {
        area = clip(area, {-g.x, -g.z}, c - Vector3::dot(d0, g));
    };
    keep(-forward_, -near_);
    keep(forward_, far_);
    keep(right_ - tanHalfH_ * forward_, 0.0f);
    keep(-right_ - tanHalfH_ * forward_, 0.0f);
    keep(up_ - tanHalfV_ * forward_, 0.0f);
    keep(-up_ - tanHalfV_ * forward_, 0.0f);
    return !area.empty();
}

bool DroneSight::overPanArea(Vector3 point) const {
    const float x = point.x - offset_.x, z = point.z - offset_.z;
    return x >= reach_.minX && x <= reach_.maxX && z >= reach_.minZ && z <= reach_.maxZ;
}

std::string DroneSight::panText() const {
    return "x " + number(reach_.minX) + " to " + number(reach_.maxX) + ", z " +
           number(reach_.minZ) + " to " + number(reach_.maxZ);
}

std::string DroneSight::heightsText() const {
    std::string out;
    for (std::size_t i = 0; i < reach_.heights.size(); ++i)
        out += (i == 0                           ? ""
                : i + 1 == reach_.heights.size() ? " and "
                                                 : ", ") +
               number(reach_.heights[i]);
    return out.empty() ? "none" : out;
}

} // namespace kv
