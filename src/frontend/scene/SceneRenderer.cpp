/*
 * Draws one camera's picture of the current world in a fixed order: clear, lit meshes, lines, then
 * particles. Mesh parts are first gathered into lists keyed by mesh index and texture name, and
 * draw() then sends one instanced call per list that is not empty. Lines and particles become
 * world-space quads in two colour batches that share the second program. The per-mesh tables
 * filled by the constructor use the same index everywhere: twice the kind, plus one for the coarse
 * mesh. draw() checks the programs and the world before it calls the gather methods, which rely on
 * that.
 */
#include "frontend/scene/SceneRenderer.h"

#include "frontend/scene/SceneShaders.h"
#include "frontend/scene/TextureLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kv {

namespace {
// gatherMeshes() finds a mesh by the numeric value of its kind, so this order has to follow the
// values of PrimitiveKind. A new kind needs an entry here too, or its index runs past the tables.
constexpr PrimitiveKind kKinds[] = {PrimitiveKind::Box,      PrimitiveKind::Sphere,
                                    PrimitiveKind::Cylinder, PrimitiveKind::Capsule,
                                    PrimitiveKind::Plane,    PrimitiveKind::Cone};

// A round part whose radius covers fewer pixels than this is drawn with the coarse mesh.
constexpr float kCoarseBelow = 24.0f;

// A scene without a directional light still shows its shapes: a sun from above and behind.
constexpr Vector3 kDefaultLight{0.3f, -0.8f, 0.5f};

// Keeps the order of findObjectsOfType(), which decides what "first" means for the directional
// light.
template <class T> std::vector<T*> active(World& world) {
    std::vector<T*> out;
    for (T* c : world.findObjectsOfType<T>())
        if (c->isActiveAndEnabled())
            out.push_back(c);
    return out;
}

// The six planes of the view (x, y, z . point + w >= 0 inside), from the view-projection matrix.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& vp) {
        const Vector4 r0 = vp.row(0), r1 = vp.row(1), r2 = vp.row(2), r3 = vp.row(3);
        // A point is in view when its clip x, y and z each lie between -w and w. Clip x >= -w is
        // the same as (r3 + r0) . point >= 0, and the other five planes follow in the same way.
        const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) {
            // Dividing by the normal's length turns the plane's value into a distance in world
            // units, which seesSphere() compares with a radius. A zero normal is left as it is, to
            // avoid dividing by zero.
            const float n = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y + p[i].z * p[i].z);
            planes[i] = n > 0.0f ? p[i] / n : p[i];
        }
    }
    // A sphere is rejected only when it lies wholly behind one plane: with radius 2, a centre 3
    // units outside gives -3 < -2 and is dropped, while one 1 unit outside stays. Near a corner a
    // sphere outside the view can still pass, which costs a draw but loses nothing from the
    // picture.
    bool seesSphere(Vector3 c, float r) const {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r)
                return false;
        return true;
    }
};

// Null when the renderer has no materials or the chosen slot is empty; callers then use white. An
// index out of range takes the nearest slot: with two materials, 5 gives slot 1 and -1 gives slot
// 0.
const Material* materialFor(const Renderer& r, int index) {
    if (r.sharedMaterials.empty())
        return nullptr;
    auto i = static_cast<std::size_t>(std::clamp(index, 0, int(r.sharedMaterials.size()) - 1));
    return r.sharedMaterials[i].get();
}
} // namespace

SceneRenderer::SceneRenderer(TextureLibrary& textures)
    : textures_(textures),
      lit_(GlProgram::build("Scene/Lit", SceneShaders::litVertex(), SceneShaders::litFragment())),
      color_(GlProgram::build("Scene/Color", SceneShaders::colorVertex(),
                              SceneShaders::colorFragment())) {
    // By kind, the full detail and the coarse one in turn.
    for (PrimitiveKind k : kKinds)
        for (MeshData::Detail d : {MeshData::Detail::Full, MeshData::Detail::Coarse}) {
            // The three vectors grow together, so one index serves the radius, the index count and
            // the mesh. The radius is measured from the mesh's origin, because gatherMeshes() puts
            // the sphere at the model's translation.
            const MeshData data = MeshData::build(k, d);
            float r = 0.0f;
            for (const MeshVertex& v : data.vertices)
                r = std::max(r, std::sqrt(v.position[0] * v.position[0] +
                                          v.position[1] * v.position[1] +
                                          v.position[2] * v.position[2]));
            radius_.push_back(r);
            indexCount_.push_back(static_cast<int>(data.indices.size()));
            meshes_.push_back(std::make_unique<InstancedMesh>(data));
        }
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::gatherMeshes(const Matrix4x4& viewProjection, Vector3 eye,
                                 float pixelsPerUnitAtOne) {
    // A key whose copies are gone keeps its empty list, which is why draw() skips empty ones.
    for (auto& [key, list] : batches_)
        list.clear();
    counts_ = {};
    const Frustum view(viewProjection);
    World* world = World::current();
    for (MeshRenderer* r : active<MeshRenderer>(*world)) {
        if (!r->mesh)
            continue;
        const Matrix4x4 toWorld = r->transform().localToWorldMatrix();
        for (const MeshPart& part : r->mesh->parts) {
            // The part's own placement applies first, then that of the object it belongs to.
            const Matrix4x4 model =
                toWorld * Matrix4x4::trs(part.position, part.rotation, part.scale);
            // The even slot is the full mesh; the step to coarse below moves to the odd one. Kind
            // 3 has slots 6 and 7.
            std::size_t mesh = static_cast<std::size_t>(part.kind) * 2;
            ++counts_.parts;
            // Counted before culling and at full detail, so the totals stay the yardstick for the
            // drawn counts.
            counts_.vertices += indexCount_[mesh];
            if (culling_) {
                // The part's sphere: its centre and its radius under the largest axis scale.
                auto axis = [&](int c) {
                    // Column c of the column-major matrix is the part's axis c in the world, and
                    // its length is the scale along it. For scales 1, 3 and 2 the sphere's radius
                    // is tripled.
                    return std::sqrt(model.m[c * 4] * model.m[c * 4] +
                                     model.m[c * 4 + 1] * model.m[c * 4 + 1] +
                                     model.m[c * 4 + 2] * model.m[c * 4 + 2]);
                };
                const Vector3 centre{model.m[12], model.m[13], model.m[14]};
                const float radius = radius_[mesh] * std::max({axis(0), axis(1), axis(2)});
                if (!view.seesSphere(centre, radius))
                    continue;
                // Seen small, the coarse mesh draws the same picture for less.
                const float distance = Vector3::distance(centre, eye);
                // This is radius * pixels / distance < limit, multiplied out so that nothing is
                // divided by the distance. With radius 0.5 and 600 pixels per unit, distance 20
                // gives 300 < 480 and the coarse mesh, while distance 10 gives 300 < 240 and keeps
                // the full one. An eye inside the sphere also keeps full detail.
                if (distance > radius && radius * pixelsPerUnitAtOne < kCoarseBelow * distance)
                    ++mesh;
            }
            ++counts_.partsDrawn;
            counts_.verticesDrawn += indexCount_[mesh];
            const Material* m = materialFor(*r, part.materialIndex);
            MeshInstance copy;
            std::memcpy(copy.model, model.m, sizeof copy.model);
            const Color c = m ? m->color : Color::white();
            const Vector2 scale = m ? m->mainTextureScale : Vector2::one();
            const Vector2 offset = m ? m->mainTextureOffset : Vector2{};
            // Reads r, g, b and a as four floats in a row, so Color has to keep that layout.
            std::copy_n(&c.r, 4, copy.color);
            copy.uvTransform[0] = scale.x;
            copy.uvTransform[1] = scale.y;
            copy.uvTransform[2] = offset.x;
            copy.uvTransform[3] = offset.y;
            // Without a material the name is empty, for which the texture library returns its
            // white texture, so the instance colour shows unchanged.
            batches_[{static_cast<int>(mesh), m ? m->mainTexture : std::string()}].push_back(copy);
        }
    }
}

void SceneRenderer::gatherLines(Vector3 eye) {
    for (LineRenderer* line : active<LineRenderer>(*World::current())) {
        // Two points are the least that make a segment; the check also keeps the division by
        // p.size() - 1 below from being by zero.
        const auto& local = line->positions();
        if (local.size() < 2)
            continue;
        const Matrix4x4 toWorld = line->transform().localToWorldMatrix();
        const Material* m = materialFor(*line, 0);
        const Color tint = m ? m->color : Color::white();
        std::vector<Vector3> p(local);
        if (!line->useWorldSpace)
            for (Vector3& v : p)
                v = toWorld.multiplyPoint3x4(v);
        // Each point gets a cross piece facing the eye; neighbours join into quads.
        std::vector<Vector3> left(p.size()), right(p.size());
        std::vector<Color> color(p.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(p.size() - 1);
            // An inner point takes its direction from the point before to the point after, an end
            // point from its single segment. Both quads at a joint then share the same two
            // corners, so a bend leaves no gap.
            Vector3 along = p[std::min(i + 1, p.size() - 1)] - p[i == 0 ? 0 : i - 1];
            Vector3 side = Vector3::cross(along, eye - p[i]).normalized();
            // Width runs evenly over the point index, not over the length. From 1 to 3 across five
            // points, the middle one has t = 0.5, width 2 and half = 1.
            float half = 0.5f * (line->startWidth + (line->endWidth - line->startWidth) * t);
            left[i] = p[i] - side * half;
            right[i] = p[i] + side * half;
            color[i] = Color::lerp(line->startColor, line->endColor, t) * tint;
        }
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            lines_.quad(left[i], right[i], right[i + 1], left[i + 1], color[i], color[i],
                        color[i + 1], color[i + 1]);
    }
}

// The camera's right and up axes span each square, so all particles face the view whichever way
// their system is turned.
void SceneRenderer::gatherParticles(Vector3 right, Vector3 up) {
    for (ParticleSystem* ps : active<ParticleSystem>(*World::current())) {
        const float half = 0.5f * ps->startSize;
        const Vector3 r = right * half, u = up * half;
        for (const Particle& p : ps->particles()) {
            Color c = ps->startColor;
            // Alpha falls evenly to zero over the particle's life: at age 1 of 4 it is 0.75 of the
            // start alpha. The lower bound on lifetime prevents a division by zero.
            c.a *= 1.0f - std::clamp(p.age / std::max(p.lifetime, 0.001f), 0.0f, 1.0f);
            const Vector3 at = p.position;
            particles_.quad(at - r - u, at + r - u, at + r + u, at - r + u, c, c, c, c);
        }
    }
}

// glUniform writes to the program in use, so p has to be in use before this call. Fog reaches the
// background colour at the far plane, where geometry is cut off, so the cut does not show: a far
// plane of 100 gives fog from 35 to 100.
void SceneRenderer::setFog(const GlProgram& p, const Camera& camera, Vector3 eye) const {
    const Color fog = camera.backgroundColor;
    glUniform3f(p.uniform("u_fogColor"), fog.r, fog.g, fog.b);
    glUniform2f(p.uniform("u_fogRange"), camera.farClipPlane * 0.35f, camera.farClipPlane);
    glUniform3f(p.uniform("u_cameraPosition"), eye.x, eye.y, eye.z);
}

void SceneRenderer::draw(Camera& camera, int width, int height) {
    camera.setPixelSize(width, height);
    const Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // glClear obeys the depth mask, so depth writes have to be on or the old depth values would
    // remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Even when nothing can be drawn, the target has been cleared to the background; counts_ then
    // keeps the values of the previous draw.
    if (!lit_ || !color_ || !World::current())
        return;

    const CameraProjection projection = camera.projection();
    const Matrix4x4 viewProjection = projection.projection() * projection.worldToCamera();
    const Transform& eyeTransform = camera.transform();
    const Vector3 eye = eyeTransform.position();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Flat shapes and the line and particle quads have to show from both sides.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    lit_->use();
    glUniformMatrix4fv(lit_->uniform("u_viewProjection"), 1, GL_FALSE, viewProjection.m);
    Vector3 lightDir = kDefaultLight.normalized();
    Color lightColor{0.8f, 0.8f, 0.8f, 1.0f};
    for (Light* l : active<Light>(*World::current()))
        if (l->lightType == LightType::Directional) {
            // This is the way the light travels; the fragment shader negates it to get the
            // direction towards the light.
            lightDir = l->transform().forward();
            lightColor = l->color * l->intensity;
            break;
        }
    glUniform3f(lit_->uniform("u_lightDirection"), lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(lit_->uniform("u_lightColor"), lightColor.r, lightColor.g, lightColor.b);
    const Color ambient = RenderSettings::ambientLight();
    glUniform3f(lit_->uniform("u_ambient"), ambient.r, ambient.g, ambient.b);
    glUniform1i(lit_->uniform("u_texture"), 0);
    setFog(*lit_, camera, eye);
    glActiveTexture(GL_TEXTURE0);
    // How many pixels a unit at distance 1 spans on the screen, for the choice of detail.
    const float pixelsPerUnitAtOne = static_cast<float>(height) * 0.5f /
                                     std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // At height 720 and a field of view of 90 degrees the factor is 360 / tan(45 degrees) = 360.
    gatherMeshes(viewProjection, eye, pixelsPerUnitAtOne);
    for (auto& [key, list] : batches_) {
        if (list.empty())
            continue;
        // get() may load the texture right here on its first use; it finishes before the bind, so
        // the bind has the last word.
        glBindTexture(GL_TEXTURE_2D, textures_.get(key.second).id());
        meshes_[static_cast<std::size_t>(key.first)]->draw(list);
    }

    color_->use();
    // Uniforms belong to one program, so the matrix and the fog have to be set again after the
    // switch.
    glUniformMatrix4fv(color_->uniform("u_viewProjection"), 1, GL_FALSE, viewProjection.m);
    setFog(*color_, camera, eye);
    gatherLines(eye);
    lines_.flush();
    // Particles blend over everything and must not hide each other.
    gatherParticles(eyeTransform.right(), eyeTransform.up());
    // Only depth writes stop; the depth test stays on, so meshes and lines in front still cover
    // particles.
    glDepthMask(GL_FALSE);
    particles_.flush();
    // The mask is global GL state and is put back for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

} // namespace kv
