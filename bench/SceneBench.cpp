/*
 * Times building objects in bulk by two routes: loading a scene from JSON on disk, and copying a
 * template held in memory. Both use BenchPart, whose registered fields cover numbers, a vector, a
 * list and a reference to another object. The load benchmark writes its own scene folder first and
 * deletes it after the last iteration; the template benchmark touches no files and destroys its
 * copies between timed stretches.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Templates.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kv {
namespace {

class BenchPart : public Behaviour {
    KV_COMPONENT(BenchPart, Behaviour)

public:
    int hits = 0;
    float speed = 0;
    Vector3 offset;
    Ref<GameObject> link;
    std::vector<int> values;
};

// These strings must match the keys under "fields" in the JSON that BM_LoadScene5000 writes;
// renaming one means changing both.
KV_REGISTER(BenchPart) {
    t.field("hits", &BenchPart::hits);
    t.field("speed", &BenchPart::speed);
    t.field("offset", &BenchPart::offset);
    t.field("link", &BenchPart::link);
    t.field("values", &BenchPart::values);
}

// A scene of 5,000 objects (1,000 roots with 4 children each), one component each, every
// child linked to its root. Read, parse, build and switch, all on this thread.
void BM_LoadScene5000(benchmark::State& state) {
    // The process id in the folder name keeps two runs at the same time from overwriting each
    // other's files.
    auto dir =
        std::filesystem::temp_directory_path() / ("korvessa-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader needs it.
    std::ofstream(dir / "scenes.json")
        << R"({"scenes": [{"position": 0, "name": "Big", "file": "scenes/Big.json"}]})";
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 1000; ++i) {
        std::string id = "o" + std::to_string(i);
        // The comma goes before every root but the first. Roots get ids o0 to o999 because their
        // children's "ref" values name them; the children have none, as nothing refers to them.
        text += (i ? "," : "") + std::string(R"({"id": ")") + id + R"(", "name": "Unit", )" +
                R"("transform": {"position": [1, 2, 3]}, "components": [{"type": "BenchPart", )" +
                R"("fields": {"hits": 3, "speed": 1.5, "values": [1, 2, 3]}}], "children": [)";
        for (int c = 0; c < 4; ++c)
            text += (c ? "," : "") + std::string(R"({"name": "Part", "components": [{"type": )") +
                    R"("BenchPart", "fields": {"link": {"ref": ")" + id + R"("}}}]})";
        text += "]}";
    }
    std::ofstream(dir / "scenes/Big.json") << text << "]}";

    World world;
    SceneLoader& loader = SceneLoader::install(world, dir);
    for (auto _ : state) {
        loader.load(0);
        // Kept inside the timed loop so that each iteration carries its own load through before
        // the next one is requested.
        loader.finishPending();
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene5000)->Unit(benchmark::kMillisecond);

// 1,000 copies of a 20-object template (a root and 19 children, each linked to the root).
void BM_Instantiate1000Of20(benchmark::State& state) {
    World world;
    GameObject* root = GameObject::createAsset("Squad");
    root->addComponent<BenchPart>()->values = {1, 2, 3};
    for (int i = 0; i < 19; ++i) {
        GameObject* child = GameObject::createAsset("Member");
        child->transform().setParent(&root->transform(), false);
        child->addComponent<BenchPart>()->link = root;
    }
    for (auto _ : state) {
        std::vector<GameObject*> copies;
        // One allocation up front, so growth of the list does not add to the measured time.
        copies.reserve(1000);
        for (int i = 0; i < 1000; ++i)
            copies.push_back(
                Templates::instantiate(*root, {float(i), 0, 0}, Quaternion::identity()));
        // Removal stays off the clock, and flushing before the timer resumes keeps the 1,000
        // destroyed copies from carrying over into the next iteration.
        state.PauseTiming();
        for (GameObject* c : copies)
            world.destroy(*c);
        world.flushDestroyed();
        state.ResumeTiming();
    }
    // An item is one whole copy, so 1,000 items stand for 20,000 objects.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Instantiate1000Of20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv
