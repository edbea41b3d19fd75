/*
 * Times three costs of a running world: a frame over 10,000 updating components, a frame with a
 * long queue of named calls, and reading 10,000 handles. Each benchmark declares its World before
 * creating objects, and does its setup ahead of the timed loop.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

namespace kv {
namespace {

class Spinner : public Behaviour {
    KV_COMPONENT(Spinner, Behaviour)

public:
    void update() override { ++ticks; }
    void Tick() { ++ticks; }
    int ticks = 0;
};

KV_REGISTER(Spinner) {
    t.op("Tick", &Spinner::Tick);
}

// One full frame with 10,000 components that have per-frame calls.
void BM_FrameDispatch10k(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i)
        GameObject::create("s")->addComponent<Spinner>();
    // An untimed frame first, so work done only on a component's first frame stays out of the
    // figure.
    world.frame();
    for (auto _ : state)
        world.frame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameDispatch10k);

// A frame while 10,000 named calls are pending (none due) and one comes due.
void BM_Pending10kNamedCalls(benchmark::State& state) {
    World world;
    std::vector<Spinner*> all;
    for (int i = 0; i < 10000; ++i) {
        auto* s = GameObject::create("s")->addComponent<Spinner>();
        // Disabled so that 10,000 update calls don't hide the cost of the queue.
        s->setEnabled(false);
        // Delays run from 1,000,000 to 1,009,999 seconds; float holds these whole numbers exactly,
        // so no two are equal.
        s->invoke("Tick", 1e6f + static_cast<float>(i));
        all.push_back(s);
    }
    world.frame();
    int i = 0;
    for (auto _ : state) {
        all[static_cast<std::size_t>(i++ % 10000)]->invoke("Tick", 0.0f);
        world.frame();
    }
    benchmark::DoNotOptimize(world.invokes().count());
}
BENCHMARK(BM_Pending10kNamedCalls);

void BM_HandleResolution(benchmark::State& state) {
    World world;
    std::vector<Ref<Spinner>> refs;
    for (int i = 0; i < 10000; ++i)
        refs.emplace_back(GameObject::create("s")->addComponent<Spinner>());
    for (auto _ : state)
        for (auto& r : refs)
            benchmark::DoNotOptimize(r.get());
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HandleResolution);

} // namespace
} // namespace kv
