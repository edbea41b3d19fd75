#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ads/AdServer.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace kv {
namespace {

// 1,000 callbacks handed to the main thread and run at the next frame, each for a
// component receiver checked just before it runs...
void BM_QueueRun1kCallbacks(benchmark::State& state) {
    World world;
    auto queue = MainThreadQueue::install(world);
    GameObject* receiver = GameObject::create("receiver");
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            queue->post(receiver, [&ran] { ++ran; });
        queue->runPending();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_QueueRun1kCallbacks);

// ...against the baseline: the same callbacks kept in a plain list and called directly.
void BM_Baseline_Direct1kCallbacks(benchmark::State& state) {
    int ran = 0;
    std::vector<std::function<void()>> list;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            list.push_back([&ran] { ++ran; });
        for (auto& f : list)
            f();
        list.clear();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Baseline_Direct1kCallbacks);

// One ad request answered by the embedded server (JSON in and out, no latency)...
void BM_AdServerRequest(benchmark::State& state) {
    AdCreative c;
    c.id = "mission";
    c.title = "Mission";
    AdServer server({c}, AdServer::Settings{});
    const std::string request = R"({"network":"max","unit":"u","format":"interstitial"})";
    for (auto _ : state)
        benchmark::DoNotOptimize(server.handle("/v1/ads", request));
}
BENCHMARK(BM_AdServerRequest);

// ...against the baseline: parsing and writing the same JSON texts alone.
void BM_Baseline_JsonRoundTrip(benchmark::State& state) {
    const std::string request = R"({"network":"max","unit":"u","format":"interstitial"})";
    AdCreative c;
    c.id = "mission";
    c.title = "Mission";
    for (auto _ : state) {
        auto j = nlohmann::json::parse(request);
        nlohmann::json answer{{"id", "ad-1"},
                              {"format", j["format"]},
                              {"creative", c.toJson()},
                              {"revenue", 0.002},
                              {"currency", "USD"},
                              {"network", "House"},
                              {"expiresInSeconds", 14400}};
        benchmark::DoNotOptimize(answer.dump());
    }
}
BENCHMARK(BM_Baseline_JsonRoundTrip);

} // namespace
} // namespace kv
