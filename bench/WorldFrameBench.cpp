// Headless frames of a world with N falling bodies, each with a behaviour of its own, at 100,
// 1,000 and 10,000 bodies; one fixed step per frame. Bullet's own share of each frame is its
// whole step (what it does around its internal tick included), so the rest (the frame loop,
// the behaviours, our physics layer) shows as the engine's cost per body, which should stay
// flat as N grows.
#include "BenchSupport.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/bullet/BulletDynamicsWorld.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace kv {
namespace {

// The bodies fall, land and settle.
int frameCount() {
    return bench::sized(200, 10);
}

// Reads its body every frame and nudges it every fixed step, as game behaviours do.
class Hover : public Behaviour {
    KV_COMPONENT(Hover, Behaviour)

public:
    void awake() override { body = getComponent<Rigidbody>(); }
    void update() override { height += transform().position().y; }
    void fixedUpdate() override {
        if (transform().position().y < 0.4f)
            body->addForce({0, 0.1f, 0});
    }
    Rigidbody* body = nullptr;
    float height = 0.0f;
};

KV_REGISTER(Hover) {}

using Clock = std::chrono::steady_clock;

void BM_WorldFrame(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    World world(std::make_unique<SimulatedClock>(50.0));
    PhysicsWorld& physics = world.emplaceSubsystem(std::make_unique<PhysicsWorld>());
    int side = 1;
    while (side * side < bodies)
        ++side;
    const float half = static_cast<float>(side) * 0.75f;
    GameObject* floor = GameObject::create("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {2 * half + 4, 1, 2 * half + 4};
    for (int i = 0; i < bodies; ++i) {
        GameObject* b = GameObject::create("ball");
        b->transform().setPosition({static_cast<float>(i % side) * 1.5f - half,
                                    1.0f + static_cast<float>(i % 7) * 0.75f,
                                    static_cast<float>(i / side) * 1.5f - half});
        b->addComponent<SphereCollider>();
        b->addComponent<Rigidbody>();
        b->addComponent<Hover>();
    }
    world.frame();
    auto& bullet = static_cast<BulletDynamicsWorld&>(physics.bulletWorld());
    Clock::duration inBullet{};
    bullet.stepTime = &inBullet;
    Clock::duration total{};
    for (auto _ : state) {
        const auto started = Clock::now();
        world.frame();
        total += Clock::now() - started;
    }
    bullet.stepTime = nullptr;
    const double frames = static_cast<double>(state.iterations());
    const double us = std::chrono::duration<double, std::micro>(total).count() / frames;
    const double bulletUs = std::chrono::duration<double, std::micro>(inBullet).count() / frames;
    state.counters["bullet us"] = bulletUs;
    state.counters["engine us"] = us - bulletUs;
    state.counters["engine ns/body"] = (us - bulletUs) * 1000.0 / bodies;
    state.SetItemsProcessed(state.iterations() * bodies);
}
BENCHMARK(BM_WorldFrame)
    ->ArgName("bodies")
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(frameCount())
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
