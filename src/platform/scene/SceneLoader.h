#pragma once

#include "platform/core/Subsystem.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/SceneLoad.h"
#include "platform/scene/TemplateLibrary.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace kv {

class World;

// Loads the scenes of the scene list into its world. Requests are carried out in order,
// one scene change per frame, at the end of the frame: every scene object is destroyed
// except those kept through scene changes, the new scene's objects are created, the scene
// clock restarts and then the new objects wake. Background loads read and parse on a
// worker thread; objects are always created on the main thread. A scene that cannot be
// loaded logs one error naming the file and the fault, and the current scene goes on.
class SceneLoader : public Subsystem {
public:
    SceneLoader(World& world, std::filesystem::path contentRoot);
    ~SceneLoader() override;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Adds a loader to `world` (owned by it), reading the list from `contentRoot`.
    static SceneLoader& install(World& world, std::filesystem::path contentRoot);
    // The loader of the current world, if any.
    static SceneLoader* current();

    std::shared_ptr<SceneLoad> load(int position, bool background = false);
    std::shared_ptr<SceneLoad> load(std::string_view name, bool background = false);
    // Carries out the requests now instead of at the end of the frame (start-up, tools).
    void finishPending();

    int activePosition() const { return activePosition_; }
    const std::string& activeName() const { return activeName_; }
    const SceneList& list() const { return list_; }
    TemplateLibrary& templates() { return templates_; }
    const std::filesystem::path& contentRoot() const { return root_; }

    // Scripted runs on the simulated clock: a background load requested in one frame has
    // finished reading and parsing when the next frame begins, and becomes active at that
    // frame's end, however fast the frames go.
    void setWaitForBackgroundWork(bool wait) { waitForWork_ = wait; }
    // A replay of a recorded run holds each background load, once parsed, until the gate
    // lets it become active; the gate is asked with the number of background loads made
    // active before it. Empty: no hold.
    void setBackgroundGate(std::function<bool(std::size_t loadNumber)> gate) {
        gate_ = std::move(gate);
    }
    // Background loads made active so far (a recording notes the frame of each).
    std::size_t backgroundLoadsApplied() const { return backgroundApplied_; }

    void beginFrame() override;
    void endFrame() override;

    // The objects array of a scene file's JSON ({"objects": [...]}), or null with the
    // fault added to `problems`.
    static const nlohmann::json* sceneObjects(const nlohmann::json& doc, const std::string& file,
                                              ContentProblems& problems);

private:
    struct Pending {
        std::shared_ptr<SceneLoad> load;
        std::thread worker;
        std::int64_t requestFrame = 0;
    };
    std::shared_ptr<SceneLoad> request(const SceneEntry* entry, std::string what, bool background);
    // False while the front request is still parsing in the background (or, `gated`, held).
    bool runFront(bool gated);
    void apply(SceneLoad& load);
    void fail(SceneLoad& load, const ContentProblems& problems);

    World& world_;
    std::filesystem::path root_;
    SceneList list_;
    TemplateLibrary templates_;
    std::deque<Pending> pending_;
    bool waitForWork_ = false;
    std::function<bool(std::size_t)> gate_;
    std::size_t backgroundApplied_ = 0;
    int activePosition_ = -1;
    std::string activeName_;
};

} // namespace kv
