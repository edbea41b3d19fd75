#pragma once

#include "frontend/gl/GlProgram.h"
#include "frontend/scene/ColorBatch.h"
#include "frontend/scene/InstancedMesh.h"
#include "platform/math/Matrix4x4.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class Camera;
class CameraProjection;
class TextureLibrary;

// Draws the current world's active renderers as one camera sees them: meshes lit by the
// first directional light and the ambient colour, with distance fog in the camera's
// background colour; then lines and particles. A mesh part whose bounding sphere lies
// outside the camera's view (its six planes) is not drawn, a round one seen small is drawn
// with the coarse mesh of its kind; copies of a mesh that share a texture go out in one
// instanced call.
class SceneRenderer {
public:
    explicit SceneRenderer(TextureLibrary& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Into the bound target; sets the camera's pixel size to width x height first.
    void draw(Camera& camera, int width, int height);

    // Off: every part is drawn (what culling is measured against).
    void setCulling(bool on) { culling_ = on; }
    // Mesh parts and their vertices in the last draw: all there were, and those drawn.
    struct Counts {
        int parts = 0, partsDrawn = 0;
        long vertices = 0, verticesDrawn = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    void gatherMeshes(const Matrix4x4& viewProjection, Vector3 eye, float pixelsPerUnitAtOne);
    void gatherLines(Vector3 eye);
    void gatherParticles(Vector3 right, Vector3 up);
    void setFog(const GlProgram& p, const Camera& camera, Vector3 eye) const;

    TextureLibrary& textures_;
    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> color_;
    // By PrimitiveKind, each in full and coarse detail (2 * kind + 1 is the coarse one).
    std::vector<std::unique_ptr<InstancedMesh>> meshes_;
    // (mesh, texture name) -> copies this frame; kept between frames to reuse the memory.
    std::map<std::pair<int, std::string>, std::vector<MeshInstance>> batches_;
    ColorBatch lines_;
    ColorBatch particles_;
    // Per mesh: the radius of a sphere about its origin holding every vertex, and how many
    // vertices its draw runs.
    std::vector<float> radius_;
    std::vector<int> indexCount_;
    bool culling_ = true;
    Counts counts_;
};

} // namespace kv
