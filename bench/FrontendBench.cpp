#include "BenchSupport.h"
#include "GameHost.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Screen.h"
#include "vision/DroneVisionManager.h"

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Frame time at 1280 x 720 offscreen on this machine's GL: the plain frame (scene and
// interface) and the same frame with one filter kind on the camera. Compare each filter's
// time with Frame/Plain. Real time: a software GL driver draws on threads of its own, which
// the main thread's CPU time leaves out. Shaders are built (and caches warm) before timing.
//
// Frame/Vision/<Mode>: the vision range scene with its drone vision stack; see visionFrames
// for the counters.

namespace kv {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

void frame(benchmark::State& state, const std::string& filter) {
    auto window = Window::openOffscreen(kW, kH);
    if (!window) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    Screen::setSize(kW, kH);
    World world;
    GameObject* eye = GameObject::create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 12, -20});
    eye->transform().setEulerAngles({30, 0, 0});
    eye->addComponent<Camera>();
    auto* ground = GameObject::create("Ground")->addComponent<MeshRenderer>();
    ground->mesh = Mesh::primitive(PrimitiveKind::Plane);
    ground->material().mainTexture = "Grid";
    ground->transform().setLocalScale({8, 1, 8});
    for (int i = 0; i < 100; ++i) {
        auto* r = GameObject::create("Box")->addComponent<MeshRenderer>();
        r->mesh = Mesh::primitive(i % 2 ? PrimitiveKind::Box : PrimitiveKind::Sphere);
        r->material().color = Color::fromHSV(static_cast<float>(i) / 100.0f, 0.7f, 0.9f);
        r->transform().setPosition(
            {static_cast<float>(i % 10) * 3.0f - 15.0f, 0.5f, static_cast<float>(i / 10) * 3.0f});
    }
    // The font and textures of the checkout this program was built from.
    const std::filesystem::path content = KORVESSA_CONTENT_DIR;
    auto renderer = std::make_unique<FrameRenderer>(content, kW, kH);
    if (!filter.empty())
        eye->addComponent(*TypeInfo::find(filter));
    for (int i = 0; i < bench::sized(10, 2); ++i) {
        world.frame();
        renderer->render();
    }
    glFinish();
    for (auto _ : state) {
        world.frame();
        renderer->render();
        glFinish(); // the GPU's work counts, not only the calls
    }
    renderer.reset();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Each iteration draws three frames: plain, the mode fused, the mode one pass per filter, in
// an order that turns each iteration; each is timed on its own (real time, glFinish included)
// and the counters give the medians and their ratios to the plain frame, so a busy machine's
// drift falls on all of them alike.
void visionFrames(benchmark::State& state, int mode) {
    auto window = Window::openOffscreen(kW, kH);
    if (!window) {
        state.SkipWithError("no OpenGL ES 3.0 context");
        return;
    }
    HostOptions ho;
    ho.contentDir = KORVESSA_CONTENT_DIR;
    ho.dataDir =
        std::filesystem::temp_directory_path() / ("korvessa-bench-" + std::to_string(::getpid()));
    ho.logToStderr = false;
    std::string error;
    auto host = GameHost::create(ho, error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    Screen::setSize(kW, kH);
    auto& renderer =
        host->world().emplaceSubsystem(std::make_unique<FrameRenderer>(ho.contentDir, kW, kH));
    host->scenes().load("VisionRange");
    host->scenes().finishPending();
    for (int i = 0; i < bench::sized(5, 2); ++i)
        host->world().frame();
    DroneVisionManager* vision = DroneVisionManager::Instance();
    Camera* camera = Camera::main();
    if (!vision || !camera) {
        state.SkipWithError("the vision range scene has no drone vision");
        return;
    }
    vision->ActivateVisionMode(static_cast<VisionMode>(mode));
    std::vector<ImageFilter*> stack;
    for (ImageFilter* f : camera->gameObject().getComponents<ImageFilter>())
        if (f->enabled())
            stack.push_back(f);
    auto timed = [&](bool filters, bool fused) {
        for (ImageFilter* f : stack)
            f->setEnabled(filters);
        renderer.filters().setFused(fused);
        const auto begin = std::chrono::steady_clock::now();
        host->world().frame();
        glFinish();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count();
    };
    for (int i = 0; i < bench::sized(5, 1); ++i) { // builds every shader before timing
        timed(false, true);
        timed(true, true);
        timed(true, false);
    }
    std::vector<double> plain, fused, apart;
    int turn = 0;
    for (auto _ : state) {
        // The three in every order in turn, so none always follows the same one.
        static constexpr int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                              {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
        for (int which : kOrders[turn++ % 6]) {
            if (which == 0)
                plain.push_back(timed(false, true));
            else if (which == 1)
                fused.push_back(timed(true, true));
            else
                apart.push_back(timed(true, false));
        }
    }
    const double p = median(plain);
    state.counters["plain_ms"] = p;
    state.counters["fused_ms"] = median(fused);
    state.counters["fused_ratio"] = median(fused) / p;
    state.counters["onepass_ms"] = median(apart);
    state.counters["onepass_ratio"] = median(apart) / p;
    host.reset();
    std::filesystem::remove_all(ho.dataDir);
}

const bool registered = bench::registerAtStart([] {
    benchmark::RegisterBenchmark("Frame/Plain", [](benchmark::State& s) { frame(s, ""); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    for (const char* f :
         {"GlitchFilter", "GrayscaleFilter", "ColorPresetFilter", "PosterizeFilter",
          "ThermalVisionFilter", "BlueprintFilter", "HueSaturationValueFilter", "NeonEdgeFilter",
          "ThresholdFilter", "BrightnessContrastSaturationFilter"})
        benchmark::RegisterBenchmark((std::string("Frame/") + f).c_str(),
                                     [f](benchmark::State& s) { frame(s, f); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (int m = 0; m <= 8; ++m)
        benchmark::RegisterBenchmark(
            ("Frame/Vision/" + visionModeName(static_cast<VisionMode>(m))).c_str(),
            [m](benchmark::State& s) { visionFrames(s, m); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
});

} // namespace
} // namespace kv
