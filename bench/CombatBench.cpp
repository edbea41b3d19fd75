// A combat world of 100 patrolling enemies and 300 live projectiles striking them: the whole
// frame (game code, physics, contacts, removals and replacements), its physics step alone, and
// Bullet stepping the same bodies set up alike with nothing of ours around it.
#include "combat/Damage.h"
#include "opponents/EnemyAI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/Templates.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace kv {
namespace {

constexpr int kEnemies = 100;
constexpr int kProjectiles = 300;
constexpr float kDt = 0.02f;        // one fixed step per frame
constexpr float kShotSpeed = 60.0f; // (unit: units per second)
constexpr float kPatrolSpeed = 3.0f;
constexpr float kRingRadius = 80.0f; // shots beyond it are replaced

// Enemies on a 10 x 10 grid, 8 units apart, each walking 8 units back and forth along x.
Vector3 enemyAt(int i) {
    return {static_cast<float>(i % 10) * 8.0f - 36.0f, 1.0f,
            static_cast<float>(i / 10) * 8.0f - 36.0f};
}
// Shots start on a ring around the grid and fly at one of the enemies.
struct Shot {
    Vector3 from, velocity;
};
Shot shotAt(int n) {
    const float a = static_cast<float>(n) * 2.399963f; // golden angle
    const Vector3 from{std::cos(a) * 70.0f, 6.0f + static_cast<float>(n % 5), std::sin(a) * 70.0f};
    const Vector3 to = enemyAt((n * 37) % kEnemies);
    return {from, (to - from).normalized() * kShotSpeed};
}

// Our physics with the time of its steps kept.
class TimedPhysicsWorld : public PhysicsWorld {
public:
    void fixedStep(float dt) override {
        const auto t0 = std::chrono::steady_clock::now();
        PhysicsWorld::fixedStep(dt);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double stepSeconds = 0.0;
};

struct CombatWorld {
    MemoryStore store;
    World world{std::make_unique<SimulatedClock>(1.0 / kDt)};
    TimedPhysicsWorld& physics = world.emplaceSubsystem(std::make_unique<TimedPhysicsWorld>());
    GameObject* shotTemplate = nullptr;
    std::vector<Ref<GameObject>> shots;
    int fired = 0;

    CombatWorld() {
        Prefs::use(&store);
        StaticFields::resetAll();
        Random::initState(7);
        GameObject* ground = GameObject::create("Ground");
        ground->setTag("Terrain");
        ground->addComponent<TerrainCollider>();
        for (int i = 0; i < kEnemies; ++i) {
            GameObject* a = GameObject::create("A");
            a->transform().setPosition(enemyAt(i) - Vector3{4, 0, 0});
            GameObject* b = GameObject::create("B");
            b->transform().setPosition(enemyAt(i) + Vector3{4, 0, 0});
            GameObject* e = GameObject::create("Tank");
            e->setTag("Tank");
            e->transform().setPosition(enemyAt(i));
            e->addComponent<BoxCollider>()->size = {4, 2, 5};
            auto* ai = e->addComponent<EnemyAI>();
            ai->patrol = {a, b};
            ai->moveSpeed = kPatrolSpeed;
            ai->Loop = true;
        }
        shotTemplate = GameObject::createAsset("Shot");
        shotTemplate->setTag("Bullet");
        shotTemplate->addComponent<SphereCollider>()->radius = 0.3f;
        shotTemplate->addComponent<Rigidbody>()->useGravity = false;
        shotTemplate->addComponent<Damage>();
        world.frame();
        // Bullets take no health, so the enemies stand for the whole run.
        for (EnemyAI* ai : world.findObjectsOfType<EnemyAI>())
            ai->Health_bullet = 0.0f;
        topUp();
    }
    ~CombatWorld() { Prefs::use(nullptr); }

    // Replaces the shots that struck something or flew off past the ring, as the launchers would.
    void topUp() {
        std::erase_if(shots, [](const Ref<GameObject>& s) {
            if (!s || s->isDestroyPending())
                return true;
            if (s->transform().position().magnitude() < kRingRadius)
                return false;
            World::current()->destroy(*s);
            return true;
        });
        while (static_cast<int>(shots.size()) < kProjectiles) {
            const Shot s = shotAt(fired++);
            GameObject* shot =
                Templates::instantiate(*shotTemplate, s.from, Quaternion::lookRotation(s.velocity));
            shot->getComponent<Rigidbody>()->setVelocity(s.velocity);
            shots.emplace_back(shot);
        }
    }
    void frame() {
        world.frame();
        topUp();
    }
};

void BM_CombatFrame(benchmark::State& state) {
    CombatWorld combat;
    for (int i = 0; i < 100; ++i) // into the steady state: shots striking every frame
        combat.frame();
    const int firedBefore = combat.fired;
    combat.physics.stepSeconds = 0.0;
    for (auto _ : state)
        combat.frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["new shots per frame"] =
        static_cast<double>(combat.fired - firedBefore) / frames;
    state.counters["physics ms"] = combat.physics.stepSeconds * 1000.0 / frames;
    state.counters["live shots"] = static_cast<double>(combat.shots.size());
}
BENCHMARK(BM_CombatFrame)->Iterations(500)->Unit(benchmark::kMillisecond);

// The physics step alone, timed inside the frames of the same world.
void BM_CombatStepOurs(benchmark::State& state) {
    CombatWorld combat;
    for (int i = 0; i < 100; ++i)
        combat.frame();
    for (auto _ : state) {
        combat.physics.stepSeconds = 0.0;
        combat.frame();
        state.SetIterationTime(combat.physics.stepSeconds);
    }
}
BENCHMARK(BM_CombatStepOurs)->Iterations(500)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Bullet alone: the same ground, 100 static boxes moved along their patrols before each step,
// 300 swept spheres; a sphere that touched something starts again from the ring.
void BM_CombatStepBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    btStaticPlaneShape groundShape(btVector3(0, 1, 0), 0);
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    world.addCollisionObject(&ground);
    btBoxShape boxShape(btVector3(2, 1, 2.5f));
    std::vector<btCollisionObject> boxes(kEnemies);
    for (auto& box : boxes) {
        box.setCollisionShape(&boxShape);
        box.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        box.setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(&box);
    }
    btSphereShape sphere(0.3f);
    btVector3 inertia;
    sphere.calculateLocalInertia(1, inertia);
    std::vector<std::unique_ptr<btRigidBody>> balls;
    int fired = 0;
    auto launch = [&](btRigidBody& b) {
        const Shot s = shotAt(fired++);
        b.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), {s.from.x, s.from.y, s.from.z}));
        b.setLinearVelocity({s.velocity.x, s.velocity.y, s.velocity.z});
        b.setAngularVelocity({0, 0, 0});
    };
    for (int i = 0; i < kProjectiles; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
        balls.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& b = *balls.back();
        b.setGravity({0, 0, 0});
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (state.range(0) != 0) { // swept as our layer sweeps fast small bodies
            b.setCcdMotionThreshold(0.15f);
            b.setCcdSweptSphereRadius(0.27f);
        }
        b.setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(&b);
        launch(b);
    }
    double t = 0.0;
    auto placeBoxes = [&] {
        for (int i = 0; i < kEnemies; ++i) {
            // Back and forth over 8 units at the patrol speed.
            const float phase = std::fmod(static_cast<float>(t) * kPatrolSpeed, 16.0f);
            const float x = phase < 8.0f ? phase - 4.0f : 12.0f - phase;
            const Vector3 p = enemyAt(i) + Vector3{x, 0, 0};
            boxes[static_cast<std::size_t>(i)].setWorldTransform(
                btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        }
    };
    auto relaunchStruck = [&] {
        for (auto& b : balls)
            if (b->getWorldTransform().getOrigin().length() >= kRingRadius)
                launch(*b);
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(m);
            if (pm->getNumContacts() == 0)
                continue;
            for (const btCollisionObject* o : {pm->getBody0(), pm->getBody1()})
                if (auto* b = const_cast<btRigidBody*>(btRigidBody::upcast(o));
                    b && !b->isStaticOrKinematicObject())
                    launch(*b);
        }
    };
    for (int i = 0; i < 100; ++i) {
        placeBoxes();
        world.stepSimulation(kDt, 0);
        relaunchStruck();
        t += kDt;
    }
    for (auto _ : state) {
        placeBoxes();
        world.stepSimulation(kDt, 0);
        state.PauseTiming();
        relaunchStruck();
        t += kDt;
        state.ResumeTiming();
    }
    for (auto& b : balls)
        world.removeRigidBody(b.get());
}
BENCHMARK(BM_CombatStepBullet)
    ->ArgName("swept")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
