#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kv::test {

// Records every contact and trigger message its object gets, as
// "<receiver> enter|exit|contact <other>", into one journal shared by all listeners.
class PhysicsListener : public Behaviour {
    KV_COMPONENT(PhysicsListener, Behaviour)

public:
    static std::vector<std::string>& journal();
    static std::vector<Collision>& collisions();
    std::function<void(PhysicsListener&, const Collision&)> onContact;
    std::function<void(PhysicsListener&, Collider&)> onEnter;

    void onCollisionEnter(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

// A world with physics; frames of 1/50 s, so every frame runs exactly one fixed step.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture();
    ~PhysicsFixture() override;

    void steps(int n) { world.runFrames(n); }
    void seconds(double s) { world.runSeconds(s); }

    GameObject* box(const std::string& name, Vector3 position, Vector3 size);
    GameObject* sphere(const std::string& name, Vector3 position, float radius);
    // Adds a listener to the object and returns the object.
    static GameObject* listen(GameObject* o);
    static Rigidbody* body(GameObject* o, float mass = 1.0f);

    World world;
    PhysicsWorld& physics;
    std::vector<std::string>& journal;
};

} // namespace kv::test
