#pragma once

#include "platform/scene/ContentFolder.h"

#include "mission/GameManager.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/analytics/Analytics.h"
#include "platform/services/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

#include <memory>
#include <string>

namespace kv::test {

// A world with an in-memory store, captured analytics and log, and a scene list whose
// scenes at the given positions each hold one bare mission controller; the one at position 2
// is named "Menu", as in the game's list.
class MissionFixture {
public:
    explicit MissionFixture(std::initializer_list<int> positions) {
        std::string list = R"({"scenes": [)";
        bool first = true;
        for (int p : positions) {
            std::string name = p == 2 ? "Menu" : "S" + std::to_string(p);
            list += std::string(first ? "" : ",") + R"({"position": )" + std::to_string(p) +
                    R"(, "name": ")" + name + R"(", "file": ")" + name + R"(.json"})";
            content.write(
                name + ".json",
                R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]}]})");
            first = false;
        }
        content.write("scenes.json", list + "]}");
        StaticFields::resetAll();
        Prefs::use(&store);
        Analytics::use(analytics);
        loader = &SceneLoader::install(world, content.path());
    }
    ~MissionFixture() {
        Prefs::use(nullptr);
        Analytics::use(nullptr);
    }

    // Loads the scene at `position` and runs its controller's start.
    void startMission(int position) {
        loader->load(position);
        loader->finishPending();
        world.frame();
    }
    // Raises the outcome flags and lets the controller handle them.
    void end(bool cleared, bool failed = false) {
        GameManager::LevelCleared = cleared;
        GameManager::GameOver = failed;
        world.frame();
    }

    ContentFolder content;
    MemoryStore store;
    std::shared_ptr<MemoryAnalytics> analytics = std::make_shared<MemoryAnalytics>();
    CaptureLogSink::Scope log;
    World world;
    SceneLoader* loader = nullptr;
};

} // namespace kv::test
