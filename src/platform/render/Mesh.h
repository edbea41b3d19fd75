#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

// Unit primitives, centred on the origin: a box of side 1; a sphere of diameter 1; a cylinder
// and a capsule of diameter 1 and height 2 along y; a plane of 10 x 10 in x-z facing +y; a
// cone of base diameter 1 and height 1, apex towards +y.
enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Plane, Cone };

struct MeshPart {
    PrimitiveKind kind = PrimitiveKind::Box;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int materialIndex = 0; // which of the renderer's materials draws this part
};

// A shape built from primitives: one part, or a group placed relative to the mesh's origin.
class Mesh {
public:
    static constexpr const char* kAssetKind = "Mesh";

    std::string name;
    std::vector<MeshPart> parts;

    static std::shared_ptr<Mesh> primitive(PrimitiveKind kind);
};

} // namespace kv
