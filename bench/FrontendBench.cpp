#include "frontend/FrameRenderer.h"
#include "frontend/Window.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Screen.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

// Frame time at 1280 x 720 offscreen on this machine's GL: the plain frame (scene and
// interface) and the same frame with one filter kind on the camera. Compare each filter's
// time with Frame/Plain. Real time: a software GL driver draws on threads of its own, which
// the main thread's CPU time leaves out. Shaders are built (and caches warm) before timing.

namespace kv {
namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

void frame(benchmark::State& state, const std::string& filter) {
    Window::Settings ws;
    ws.width = kW;
    ws.height = kH;
    ws.offscreen = true;
    ws.vsync = false;
    auto window = Window::open(ws);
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
    // The font and textures of the checkout this file is in.
    const auto content = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
    auto renderer = std::make_unique<FrameRenderer>(content, kW, kH);
    if (!filter.empty())
        eye->addComponent(*TypeInfo::find(filter));
    constexpr int kWarmUpFrames = 10;
    for (int i = 0; i < kWarmUpFrames; ++i) {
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

const bool registered = [] {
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
    return true;
}();

} // namespace
} // namespace kv
