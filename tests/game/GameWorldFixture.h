#pragma once

#include "game/IMissionController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv::test {

// The mission controller as the other folders see it, recording what they raise.
class MissionControllerDouble : public Behaviour, public IMissionController {
    KV_COMPONENT(MissionControllerDouble, Behaviour)

public:
    bool cleared = false;
    bool failed = false;
    int bombers = 0;
    int cash = 0;
    int friendsKilled = 0;

    void raiseLevelCleared() override { cleared = true; }
    void raiseGameOver() override { failed = true; }
    int& bomberCount() override { return bombers; }
    void addLevelCash(int amount) override { cash += amount; }
    void countFriendKilled() override { ++friendsKilled; }
};

// A world with physics, an in-memory store and the captured log; frames of 1/50 s, so each
// frame runs exactly one fixed step. Run values start from their initial values.
class GameWorldFixture : public ::testing::Test {
protected:
    GameWorldFixture()
        : world(std::make_unique<SimulatedClock>(50.0)),
          physics(world.emplaceSubsystem(std::make_unique<PhysicsWorld>())) {
        StaticFields::resetAll();
        Prefs::use(&store);
    }
    ~GameWorldFixture() override {
        Prefs::use(nullptr);
        StaticFields::resetAll();
    }

    static GameObject* object(const std::string& name, Vector3 position = {},
                              const std::string& tag = "Untagged") {
        GameObject* o = GameObject::create(name);
        o->transform().setPosition(position);
        o->setTag(tag);
        return o;
    }
    // The scene's "GameManager" object with the recording controller.
    MissionControllerDouble* missionController() {
        return object("GameManager")->addComponent<MissionControllerDouble>();
    }
    void frames(int n) { world.runFrames(n); }
    void seconds(double s) { world.runSeconds(s); }
    bool logged(std::string_view text) const { return log->contains(text); }

    MemoryStore store;
    CaptureLogSink::Scope log;
    World world;
    PhysicsWorld& physics;
};

} // namespace kv::test
