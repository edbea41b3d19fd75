// Ray casts against many colliders, and one physics step of a busy world, each beside Bullet
// doing the same work directly: the difference is what our layer costs.
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace kv {
namespace {

// ---- shared layout -------------------------------------------------------------

constexpr int kRayColliders = 1000;
constexpr int kBodies = 500;
constexpr int kTriggers = 50;
constexpr int kSteps = 300; // the bodies fall, pile up and settle
constexpr float kDt = 0.02f;

// A 40 x 25 grid of boxes, 2 units apart, heights varying.
Vector3 gridBox(int i) {
    return {static_cast<float>(i % 40) * 2.0f, static_cast<float>(i % 7) * 0.5f,
            static_cast<float>(i / 40) * 2.0f};
}

// Rays from above, spread over the grid, half of them angled.
Ray gridRay(int i) {
    float x = static_cast<float>((i * 37) % 80), z = static_cast<float>((i * 53) % 50);
    Vector3 dir = i % 2 ? Vector3{0.3f, -1, 0.2f} : Vector3{0, -1, 0};
    return Ray({x, 20, z}, dir);
}

// Bodies in a column block over a 60 x 60 floor; triggers on the floor among them.
Vector3 bodyStart(int i) {
    return {static_cast<float>(i % 10) * 1.5f, 2.0f + static_cast<float>(i / 100) * 1.5f,
            static_cast<float>((i / 10) % 10) * 1.5f};
}
Vector3 triggerAt(int i) {
    return {static_cast<float>(i % 10) * 1.5f, 0.5f, static_cast<float>(i / 10) * 3.0f};
}

// ---- ray casts -------------------------------------------------------------------

void BM_RaycastOurs(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.emplaceSubsystem(std::make_unique<PhysicsWorld>());
    physics.autoSyncTransforms = state.range(0) != 0;
    for (int i = 0; i < kRayColliders; ++i) {
        GameObject* o = GameObject::create("box");
        o->transform().setPosition(gridBox(i));
        o->addComponent<BoxCollider>();
    }
    physics.syncTransforms();
    RaycastHit hit;
    int i = 0, hits = 0;
    for (auto _ : state) {
        hits += Physics::raycast(gridRay(i++), hit, 100.0f, Physics::AllLayers);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastOurs)->ArgName("autoSync")->Arg(1)->Arg(0);

void BM_RaycastBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<btCollisionObject> objects(kRayColliders);
    for (int i = 0; i < kRayColliders; ++i) {
        Vector3 p = gridBox(i);
        objects[i].setCollisionShape(&shape);
        objects[i].setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        world.addCollisionObject(&objects[i]);
    }
    int i = 0;
    for (auto _ : state) {
        Ray r = gridRay(i++);
        Vector3 to = r.getPoint(100.0f);
        btVector3 from(r.origin.x, r.origin.y, r.origin.z), end(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, end);
        world.rayTest(from, end, cb);
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastBullet);

// ---- one step ----------------------------------------------------------------------

void BM_StepOurs(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.emplaceSubsystem(std::make_unique<PhysicsWorld>());
    GameObject* floor = GameObject::create("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {60, 1, 60};
    for (int i = 0; i < kTriggers; ++i) {
        GameObject* t = GameObject::create("zone");
        t->transform().setPosition(triggerAt(i));
        auto* c = t->addComponent<BoxCollider>();
        c->isTrigger = true;
    }
    for (int i = 0; i < kBodies; ++i) {
        GameObject* b = GameObject::create("ball");
        b->transform().setPosition(bodyStart(i));
        b->addComponent<SphereCollider>();
        b->addComponent<Rigidbody>();
    }
    for (auto _ : state)
        physics.fixedStep(kDt);
    state.counters["touching pairs"] = static_cast<double>(physics.touchingPairCount());
}
BENCHMARK(BM_StepOurs)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_StepBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // 1: the bounds update we use (only moved objects); 0: Bullet's default (all, every step).
    world.setForceUpdateAllAabbs(state.range(0) == 0);
    btBoxShape floorShape(btVector3(30, 0.5f, 30));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&floor);
    btBoxShape zoneShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<btCollisionObject> zones(kTriggers);
    for (int i = 0; i < kTriggers; ++i) {
        Vector3 p = triggerAt(i);
        zones[i].setCollisionShape(&zoneShape);
        zones[i].setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        zones[i].setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        world.addCollisionObject(&zones[i]);
    }
    btSphereShape ballShape(0.5f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> balls;
    for (int i = 0; i < kBodies; ++i) {
        Vector3 p = bodyStart(i);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z});
        info.m_angularDamping = 0.05f;
        balls.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(balls.back().get());
    }
    for (auto _ : state)
        world.stepSimulation(kDt, 0);
    for (auto& b : balls)
        world.removeRigidBody(b.get());
}
BENCHMARK(BM_StepBullet)
    ->ArgName("movedBoundsOnly")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
