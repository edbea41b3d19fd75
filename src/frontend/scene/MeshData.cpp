/*
 * Generates the vertices and indices of the primitive kinds on the CPU. Round shapes come from a
 * profile of radius and height turned around the y axis, with flat discs closing cylinders and
 * cones; boxes and planes are built from quads. Each helper appends to the same mesh, so shapes
 * are combined by calling several in turn.
 */
#include "frontend/scene/MeshData.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace kv {

namespace {

class Builder {
public:
    Builder(int segments, int rings) : segments_(segments), rings_(rings) {}
    const int segments_; // around the y axis
    const int rings_;    // per half sphere
    MeshData data;

    // Returns the new vertex's index in 16 bits, so a mesh must stay within 65536 vertices. The
    // full sphere has 26 rows of 25, or 650.
    std::uint16_t vertex(Vector3 p, Vector3 n, float u, float v) {
        data.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}});
        return static_cast<std::uint16_t>(data.vertices.size() - 1);
    }
    // Takes the corners in order around the edge and splits them along a-c.
    void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        data.indices.insert(data.indices.end(), {a, b, c, a, c, d});
    }

    // Rows of rings from bottom to top; each ring is segments_ + 1 vertices (seam repeated
    // for the texture), stitched into quads.
    void lathe(const std::vector<Vector3>& profile, const std::vector<Vector3>& normals) {
        // Indices are counted from here, so a lathe may follow shapes already added.
        const auto first = static_cast<std::uint16_t>(data.vertices.size());
        for (std::size_t r = 0; r < profile.size(); ++r)
            for (int s = 0; s <= segments_; ++s) {
                // At s == segments_ the angle is a full turn: the same place as s = 0, but with u
                // 1 instead of 0.
                float a = 2.0f * Mathf::PI * static_cast<float>(s) / segments_;
                float c = std::cos(a), sn = std::sin(a);
                // A profile point's x is the radius and its y the height; z is not used.
                Vector3 p{profile[r].x * c, profile[r].y, profile[r].x * sn};
                Vector3 n{normals[r].x * c, normals[r].y, normals[r].x * sn};
                vertex(p, n.normalized(), static_cast<float>(s) / segments_,
                       static_cast<float>(r) / static_cast<float>(profile.size() - 1));
            }
        const int ring = segments_ + 1;
        for (std::size_t r = 0; r + 1 < profile.size(); ++r)
            for (int s = 0; s < segments_; ++s) {
                auto at = [&](std::size_t rr, int ss) {
                    // With 24 segments a ring has 25 vertices, so row 1, segment 2 is first + 27.
                    return static_cast<std::uint16_t>(first + rr * ring +
                                                      static_cast<unsigned>(ss));
                };
                quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
            }
    }

    // The rim gets vertices of its own, because its normals point along y while those of the side
    // wall point outwards; sharing them would blur the edge in the lighting.
    void disc(float y, float radius, float facing) {
        const auto centre = vertex({0, y, 0}, {0, facing, 0}, 0.5f, 0.5f);
        for (int s = 0; s <= segments_; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / segments_;
            vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, facing, 0},
                   0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        // A fan around the centre. The last triangle ends on the repeated rim vertex, so no index
        // has to wrap back to the first.
        for (int s = 0; s < segments_; ++s)
            data.indices.insert(data.indices.end(),
                                {centre, static_cast<std::uint16_t>(centre + 1 + s),
                                 static_cast<std::uint16_t>(centre + 2 + s)});
    }

    void box() {
        // Per face: normal, then the two in-plane axes.
        const Vector3 faces[6][3] = {
            {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
            {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
        };
        for (const auto& f : faces) {
            // Half-length axes make the box span -0.5 to 0.5. Corners are not shared between
            // faces, as each face needs its own normal.
            Vector3 n = f[0], u = f[1] * 0.5f, v = f[2] * 0.5f, c = n * 0.5f;
            auto a = vertex(c - u - v, n, 0, 0);
            auto b = vertex(c + u - v, n, 1, 0);
            auto d = vertex(c + u + v, n, 1, 1);
            auto e = vertex(c - u + v, n, 0, 1);
            quad(a, b, d, e);
        }
    }

    // Half sphere of radius 0.5 from the equator up (`up` 1) or down (-1), moved by `lift`.
    void cap(float lift, float up, std::vector<Vector3>& profile, std::vector<Vector3>& normals) {
        for (int r = 0; r <= rings_; ++r) {
            // Both halves must run bottom to top for lathe(), so the lower one counts backwards:
            // from the pole at 90 degrees to the equator at 0.
            int i = up > 0 ? r : rings_ - r;
            float a = 0.5f * Mathf::PI * static_cast<float>(i) / rings_;
            Vector3 n{std::cos(a), up * std::sin(a), 0};
            profile.push_back({0.5f * n.x, lift + 0.5f * n.y, 0});
            normals.push_back(n);
        }
    }
};
} // namespace

MeshData MeshData::build(PrimitiveKind kind, Detail detail) {
    // Seen small, half the rings and segments look the same.
    Builder b(detail == Detail::Full ? 24 : 12, detail == Detail::Full ? 12 : 6);
    switch (kind) {
    case PrimitiveKind::Box:
        b.box();
        break;
    case PrimitiveKind::Sphere:
    case PrimitiveKind::Capsule: {
        // The capsule's halves move 0.5 apart from the centre each way, and the quads between the
        // two equator rows become its straight side, from -1 to 1 in all. For the sphere those
        // rows coincide.
        const float lift = kind == PrimitiveKind::Capsule ? 0.5f : 0.0f;
        std::vector<Vector3> profile, normals;
        b.cap(-lift, -1.0f, profile, normals);
        b.cap(lift, 1.0f, profile, normals);
        b.lathe(profile, normals);
        break;
    }
    case PrimitiveKind::Cylinder:
        // Two rows are enough for a straight wall: radius 0.5, height 2, normals level.
        b.lathe({{0.5f, -1.0f, 0}, {0.5f, 1.0f, 0}}, {{1, 0, 0}, {1, 0, 0}});
        b.disc(1.0f, 0.5f, 1.0f);
        b.disc(-1.0f, 0.5f, -1.0f);
        break;
    case PrimitiveKind::Plane: {
        const Vector3 n{0, 1, 0};
        // A single quad of 10 x 10 units in the y = 0 plane, facing up.
        auto a = b.vertex({-5, 0, -5}, n, 0, 0);
        auto c = b.vertex({5, 0, -5}, n, 1, 0);
        auto d = b.vertex({5, 0, 5}, n, 1, 1);
        auto e = b.vertex({-5, 0, 5}, n, 0, 1);
        b.quad(a, c, d, e);
        break;
    }
    case PrimitiveKind::Cone: {
        // Side normals lean up by the slope: radius 0.5 over height 1.
        Vector3 slope = Vector3{1.0f, 0.5f, 0}.normalized();
        // The top row has radius 0, so the tip is repeated once per segment, each copy with the
        // normal of its own direction.
        b.lathe({{0.5f, -0.5f, 0}, {0.0f, 0.5f, 0}}, {slope, slope});
        b.disc(-0.5f, 0.5f, -1.0f);
        break;
    }
    }
    // A member of a local is not moved by itself on return; without std::move both vectors would
    // be copied.
    return std::move(b.data);
}

} // namespace kv
