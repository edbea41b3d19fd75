#pragma once

#include "mission/GameManager.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Find.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv::test {

// A combat world: physics, input, an in-memory store and captured log; frames of 1/50 s, so
// every frame runs one fixed step. Every run value (the mission counters among them) starts
// at its initial value.
class CombatFixture : public ::testing::Test {
protected:
    CombatFixture()
        : world(std::make_unique<SimulatedClock>(50.0)),
          physics(world.emplaceSubsystem(std::make_unique<PhysicsWorld>())),
          input(InputSystem::ensure(world)) {
        Prefs::use(&store);
        StaticFields::resetAll();
    }
    ~CombatFixture() override { Prefs::use(nullptr); }

    GameObject* object(const std::string& name, const std::string& tag = "Untagged",
                       Vector3 position = {}) {
        GameObject* o = GameObject::create(name);
        o->setTag(tag);
        o->transform().setPosition(position);
        return o;
    }
    // A template root made in code (found by Templates::find under its name).
    GameObject* asset(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* o = GameObject::createAsset(name);
        o->setTag(tag);
        return o;
    }
    // What `receiver` would be told when `other` touches it.
    static Collision touch(GameObject& other, Vector3 point = {}) {
        Collision c;
        c.gameObject = &other;
        c.contacts.push_back(ContactPoint{point, Vector3::up(), 0.0f, nullptr, nullptr});
        return c;
    }
    static bool gone(const Ref<GameObject>& o) { return !o || o->isDestroyPending(); }
    int live(const std::string& name) const {
        int n = 0;
        for (GameObject* o : world.objects())
            if (o->name() == name && !o->isAsset() && !o->isDestroyPending())
                ++n;
        return n;
    }

    bool loggedStartingWith(std::string_view start) const {
        for (const LogLine& line : log->lines())
            if (line.text.starts_with(start))
                return true;
        return false;
    }

    MemoryStore store;
    CaptureLogSink::Scope log;
    World world;
    PhysicsWorld& physics;
    InputSystem& input;
};

} // namespace kv::test
