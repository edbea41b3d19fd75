/*
 * Builds meshes that hold a single primitive, named after its kind.
 */
#include "platform/render/Mesh.h"

namespace kv {

namespace {
const char* kindName(PrimitiveKind k) {
    switch (k) {
    case PrimitiveKind::Box:
        return "Box";
    case PrimitiveKind::Sphere:
        return "Sphere";
    case PrimitiveKind::Cylinder:
        return "Cylinder";
    case PrimitiveKind::Capsule:
        return "Capsule";
    case PrimitiveKind::Plane:
        return "Plane";
    case PrimitiveKind::Cone:
        return "Cone";
    }
    // Reached only by a value outside the enumerators, since each one returns above.
    return "Box";
}

} // namespace

std::shared_ptr<Mesh> Mesh::primitive(PrimitiveKind kind) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = kindName(kind);
    // One part at the mesh's origin, unrotated and unscaled, drawn with the renderer's material 0.
    mesh->parts.push_back({kind, {}, Quaternion::identity(), Vector3::one(), 0});
    return mesh;
}

} // namespace kv
