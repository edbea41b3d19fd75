// The game's missions run headless as the scenario runner runs them: a frame of the heaviest
// missions (game code, physics, contacts), their physics steps alone, and Bullet stepping the
// same shapes set up alike (moved to the poses the mission gave them, step by step); the load
// of every mission scene beside the load of the smallest scene of the list; and the memory a
// mission holds.
#include "ContentAssets.h"
#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/StaticFields.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ShapeBuild.h"
#include "platform/scene/Find.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

const std::filesystem::path kContent = KORVESSA_CONTENT_DIR;
constexpr int kWarmFrames = 600; // 10 s: the drone is live, rockets and bullets are flying

// Resident memory of the process now and at its peak, in MB (Linux).
double statusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    return 0.0;
}

// The static colliders' shapes, and their poses at every step, kept for the Bullet replay.
struct Recording {
    struct Shape {
        Ref<Collider> collider; // gone when the mission destroyed it; its last pose stays
        bool trigger;
        ShapeBuild build;
    };
    std::vector<Shape> shapes;
    std::vector<std::vector<btTransform>> poses; // [step][shape]
    std::vector<int> liveBodies;                 // bodies in the world at each step
};

btTransform poseOf(const Collider& c, const ShapeBuild& s) {
    const Transform& t = c.transform();
    return toBt(t.position(), t.rotation()) * toBt(s.offset, s.rotation);
}

// Our physics with the time of its steps kept, and, while recording, the poses of the
// colliders it was given before each step.
class TimedPhysicsWorld : public PhysicsWorld {
public:
    void fixedStep(float dt) override {
        if (recording) {
            std::vector<btTransform> now;
            int bodies = 0;
            for (std::size_t i = 0; i < recording->shapes.size(); ++i) {
                const Recording::Shape& s = recording->shapes[i];
                if (const Collider* c = s.collider.get())
                    now.push_back(poseOf(*c, s.build));
                else
                    now.push_back(recording->poses.back()[i]);
            }
            for (Collider* c : Find::components<Collider>())
                bodies += c->attachedRigidbody() != nullptr;
            recording->poses.push_back(std::move(now));
            recording->liveBodies.push_back(bodies);
        }
        const auto t0 = std::chrono::steady_clock::now();
        PhysicsWorld::fixedStep(dt);
        stepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++steps;
    }
    double stepSeconds = 0.0;
    long steps = 0;
    Recording* recording = nullptr;
};

// The game as the scenario runner has it, without the outside services and the disk store.
struct MissionWorld {
    MemoryStore store;
    World world{std::make_unique<SimulatedClock>(60.0)};
    TimedPhysicsWorld* physics = nullptr;
    SceneLoader* loader = nullptr;

    MissionWorld() {
        Prefs::use(&store);
        StaticFields::resetAll();
        Random::initState(1);
        AudioBackend::install(std::make_shared<NullAudioBackend>());
        ContentAssets::load(kContent);
        InputSystem::ensure(world);
        EventSystem::ensure(world);
        loader = &SceneLoader::install(world, kContent);
        physics = &world.emplaceSubsystem(std::make_unique<TimedPhysicsWorld>());
        Prefs::setFloat(keys::Energy, 1.0f);
    }
    ~MissionWorld() { Prefs::use(nullptr); }

    bool load(int position) {
        if (int mission = MissionScenes::missionIndexOfScene(position); mission >= 0)
            Prefs::setInt(keys::MissionSelected, mission);
        auto handle = loader->load(position);
        loader->finishPending();
        return handle && !handle->failed();
    }
};

void BM_MissionFrame(benchmark::State& state) {
    MissionWorld m;
    const double before = statusMb("VmRSS:");
    if (!m.load(MissionScenes::missionScenePosition(static_cast<int>(state.range(0))))) {
        state.SkipWithError("the mission does not load");
        return;
    }
    m.world.runFrames(kWarmFrames);
    m.physics->stepSeconds = 0.0;
    m.physics->steps = 0;
    for (auto _ : state)
        m.world.frame();
    const double frames = static_cast<double>(state.iterations());
    state.counters["physics ms"] = m.physics->stepSeconds * 1000.0 / frames;
    state.counters["steps per frame"] = static_cast<double>(m.physics->steps) / frames;
    state.counters["colliders"] = static_cast<double>(Find::components<Collider>().size());
    state.counters["mission MB"] = statusMb("VmRSS:") - before;
}
BENCHMARK(BM_MissionFrame)
    ->ArgName("mission")
    ->Arg(19)
    ->Arg(34)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

// Our physics steps alone, timed inside the frames of the same mission.
void BM_MissionStepOurs(benchmark::State& state) {
    MissionWorld m;
    m.load(MissionScenes::missionScenePosition(static_cast<int>(state.range(0))));
    m.world.runFrames(kWarmFrames);
    for (auto _ : state) {
        m.physics->stepSeconds = 0.0;
        m.world.frame();
        state.SetIterationTime(m.physics->stepSeconds);
    }
}
BENCHMARK(BM_MissionStepOurs)
    ->ArgName("mission")
    ->Arg(19)
    ->Arg(34)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Bullet alone: every collider of the mission as the same shape (made by the collider
// itself), static ones kinematic and moved to the poses the mission gave them at each step,
// triggers without contact response, and as many free spheres as the mission had shots and
// rockets in flight, all stepped by the same fixed step as many times as the mission stepped.
void BM_MissionStepBullet(benchmark::State& state) {
    Recording rec;
    long steps = 0;
    {
        MissionWorld m;
        m.load(MissionScenes::missionScenePosition(static_cast<int>(state.range(0))));
        m.world.runFrames(kWarmFrames);
        for (Collider* c : Find::components<Collider>())
            if (!c->attachedRigidbody())
                rec.shapes.push_back(
                    {Ref<Collider>(c), c->isTrigger, c->makeShape(c->transform().lossyScale())});
        m.physics->steps = 0;
        m.physics->recording = &rec;
        m.world.runFrames(1200);
        m.physics->recording = nullptr;
        steps = m.physics->steps;
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        for (const Recording::Shape& s : rec.shapes) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(s.build.shape.get());
            int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            if (s.trigger)
                flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            o->setCollisionFlags(flags);
            o->setActivationState(DISABLE_DEACTIVATION);
            o->setWorldTransform(rec.poses.front()[objects.size()]);
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        int most = 0;
        for (int n : rec.liveBodies)
            most = std::max(most, n);
        btSphereShape sphere(0.3f);
        btVector3 inertia;
        sphere.calculateLocalInertia(1, inertia);
        std::vector<std::unique_ptr<btRigidBody>> balls;
        auto launch = [&](btRigidBody& b, int n) {
            const float a = static_cast<float>(n) * 2.399963f;
            b.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), {std::cos(a) * 60, 10, std::sin(a) * 60}));
            b.setLinearVelocity({-std::cos(a) * 60, -3, -std::sin(a) * 60});
        };
        for (int i = 0; i < most; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
            balls.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody& b = *balls.back();
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity({0, 0, 0});
            b.setCcdMotionThreshold(0.15f);
            b.setCcdSweptSphereRadius(0.27f);
            b.setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(&b);
            launch(b, i);
        }
        const float dt = Time::fixedDeltaTime();
        std::size_t step = 0;
        int launched = most;
        const double stepsPerFrame = static_cast<double>(steps) / 1200.0;
        double owed = 0.0;
        for (auto _ : state) {
            // As many steps as one frame of the mission made, on average.
            owed += stepsPerFrame;
            for (; owed >= 1.0; owed -= 1.0) {
                const auto& poses = rec.poses[step % rec.poses.size()];
                for (std::size_t i = 0; i < objects.size(); ++i)
                    objects[i]->setWorldTransform(poses[i]);
                const int live = rec.liveBodies[step % rec.liveBodies.size()];
                for (int i = 0; i < most; ++i) {
                    btRigidBody& b = *balls[static_cast<std::size_t>(i)];
                    const bool on = i < live;
                    if (on != b.isInWorld()) {
                        if (on) {
                            launch(b, launched++);
                            world.addRigidBody(&b);
                        } else {
                            world.removeRigidBody(&b);
                        }
                    } else if (on && b.getWorldTransform().getOrigin().length() > 80) {
                        launch(b, launched++);
                    }
                }
                world.stepSimulation(dt, 0);
                ++step;
            }
        }
        for (auto& b : balls)
            if (b->isInWorld())
                world.removeRigidBody(b.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
        state.counters["shapes"] = static_cast<double>(objects.size());
        state.counters["most bodies"] = most;
    }
}
BENCHMARK(BM_MissionStepBullet)
    ->ArgName("mission")
    ->Arg(19)
    ->Arg(34)
    ->Iterations(1200)
    ->Unit(benchmark::kMicrosecond);

// Loading a mission scene as the menu does, the previous scene making way.
void BM_MissionLoad(benchmark::State& state) {
    MissionWorld m;
    const int position = static_cast<int>(state.range(0));
    for (auto _ : state)
        if (!m.load(position))
            state.SkipWithError("the scene does not load");
}
BENCHMARK(BM_MissionLoad)
    ->ArgName("position")
    ->DenseRange(3, 42)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv
