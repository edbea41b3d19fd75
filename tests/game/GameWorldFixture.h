#pragma once

#include "mission/GameManager.h"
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
    // The scene's "GameManager" object with its mission controller.
    GameManager* missionController() { return object("GameManager")->addComponent<GameManager>(); }
    void frames(int n) { world.runFrames(n); }
    void seconds(double s) { world.runSeconds(s); }
    bool logged(std::string_view text) const { return log->contains(text); }

    MemoryStore store;
    CaptureLogSink::Scope log;
    World world;
    PhysicsWorld& physics;
};

} // namespace kv::test
