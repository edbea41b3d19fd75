/*
 * Times the projection of 10,000 world points to screen positions in two ways over the same Scene.
 * One benchmark asks the camera for every point, the other takes a CameraProjection once per
 * iteration and reuses it, so the gap between them is the cost of going through the camera each
 * time. Nothing in the Scene changes while the clock runs.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace kv {
namespace {

struct Scene {
    World world;
    Camera* camera = nullptr;
    std::vector<Vector3> points;

    // The camera hangs under a moved parent, so its world pose depends on two transforms. The
    // points form a flat 100 x 100 grid, 3 units apart: i = 250 gives (150, 0, 6).
    Scene() {
        GameObject* rig = GameObject::create("Rig");
        rig->transform().setPosition({100, 80, -50});
        GameObject* go = GameObject::create("Main Camera");
        go->transform().setParent(&rig->transform(), false);
        go->transform().setLocalEulerAngles({45, 20, 0});
        camera = go->addComponent<Camera>();
        camera->setPixelSize(1920, 1080);
        for (int i = 0; i < 10000; ++i)
            points.push_back(
                {static_cast<float>(i % 100) * 3.0f, 0.0f, static_cast<float>(i / 100) * 3.0f});
    }
};

// Each point through Camera::worldToScreenPoint, as markers and icons do it.
void BM_WorldToScreen10k(benchmark::State& state) {
    Scene s;
    for (auto _ : state)
        for (const Vector3& p : s.points)
            benchmark::DoNotOptimize(s.camera->worldToScreenPoint(p));
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WorldToScreen10k);

// The same with the projection taken once for the frame.
void BM_WorldToScreen10kOneProjection(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        const CameraProjection projection = s.camera->projection();
        for (const Vector3& p : s.points)
            benchmark::DoNotOptimize(projection.worldToScreenPoint(p));
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WorldToScreen10kOneProjection);

} // namespace
} // namespace kv
