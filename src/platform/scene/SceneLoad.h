#pragma once

#include "platform/scene/ContentProblem.h"
#include "platform/scene/SceneList.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <optional>

namespace kv {

// Handle of a scene load. Components read it once per frame: progress rises from 0 to 1
// (reading and parsing up to 0.9, creating the objects the rest) and the load is done when
// the new scene is active. A load that fails is done too, with failed() set and progress
// below 1.
class SceneLoad {
public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    bool failed() const { return failed_.load(); }
    // The scene list position being loaded (-1 when the request named no scene).
    int position() const { return entry_.position; }

private:
    friend class SceneLoader;
    SceneEntry entry_;
    bool background_ = false;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> parsed_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    // Written by the worker before parsed_ is set; read on the main thread after.
    std::optional<nlohmann::json> doc_;
    ContentProblems problems_;
};

} // namespace kv
