/*
 * Defines the test component that makes the engine's calls visible: its hooks and Ping go through
 * note() into the shared journal, while Add and Scale change fields a test can read.
 */
#pragma once

#include "platform/core/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace kv::test {

// Writes every engine call it gets to a shared journal as "<object>.<call>".
class Recorder : public Behaviour {
    KV_COMPONENT(Recorder, Behaviour)

public:
    static std::vector<std::string>& journal();
    // Runs after the update line is written; an empty function is skipped.
    std::function<void(Recorder&)> onUpdate; // extra work in update

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (onUpdate)
            onUpdate(*this);
    }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    void Ping() { note("Ping"); }
    void Add(int amount) { total += amount; }
    void Scale(float factor) { scale = factor; }
    int total = 0;
    float scale = 1.0f;

private:
    // For an object p, note("awake") writes "p.awake".
    void note(const char* what) { journal().push_back(name() + "." + what); }
};

} // namespace kv::test
