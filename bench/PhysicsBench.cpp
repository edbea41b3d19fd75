// Ray casts against many colliders, and one physics step of a busy world, each beside Bullet
// doing the same work directly: the difference is what our layer costs.
#include "BenchSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/bullet/BulletDynamicsWorld.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/CollisionFilter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

// ---- shared layout -------------------------------------------------------------

constexpr int kRayColliders = 1000;
constexpr int kTriggers = 50;
constexpr int kSteps = 300; // the bodies fall, land and settle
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

// ---- ray casts -------------------------------------------------------------------
// Each iteration is the first ray of a new frame (the frame advance itself is not timed):
// `moved` of the boxes move a little (to and fro), then one ray. The Bullet side moves the same
// objects itself. With nothing moved, the sync should cost next to nothing; with some moved,
// what they cost, not what the world holds.

Vector3 nudged(int box, int iteration) {
    return gridBox(box) + Vector3{0.0f, iteration % 2 ? 0.01f : 0.0f, 0.0f};
}

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_RaycastOurs(benchmark::State& state) {
    World world(std::make_unique<SimulatedClock>(50.0));
    PhysicsWorld& physics = world.emplaceSubsystem(std::make_unique<PhysicsWorld>());
    physics.autoSyncTransforms = state.range(0) != 0;
    const int moved = static_cast<int>(state.range(1));
    std::vector<Transform*> boxes;
    for (int i = 0; i < kRayColliders; ++i) {
        GameObject* o = GameObject::create("box");
        o->transform().setPosition(gridBox(i));
        o->addComponent<BoxCollider>();
        boxes.push_back(&o->transform());
    }
    world.frame();
    RaycastHit hit;
    int i = 0, hits = 0;
    for (auto _ : state) {
        world.frame();
        const auto t0 = Clock::now();
        for (int m = 0; m < moved; ++m)
            boxes[static_cast<std::size_t>(m)]->setPosition(nudged(m, i));
        hits += Physics::raycast(gridRay(i++), hit, 100.0f, Physics::AllLayers);
        benchmark::DoNotOptimize(hit);
        state.SetIterationTime(secondsSince(t0));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastOurs)
    ->ArgNames({"autoSync", "moved"})
    ->Args({1, 0})
    ->Args({1, 10})
    ->Args({1, 1000})
    ->Args({0, 0})
    ->UseManualTime();

void BM_RaycastBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btBoxShape shape(btVector3(0.5f, 0.5f, 0.5f));
    // Before the world, so the world goes first and its objects are still there when it does.
    std::vector<btCollisionObject> objects(kRayColliders);
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    for (int i = 0; i < kRayColliders; ++i) {
        Vector3 p = gridBox(i);
        objects[i].setCollisionShape(&shape);
        objects[i].setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        world.addCollisionObject(&objects[i]);
    }
    const int moved = static_cast<int>(state.range(0));
    int i = 0, hits = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int m = 0; m < moved; ++m) {
            Vector3 p = nudged(m, i);
            objects[m].setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
            world.updateSingleAabb(&objects[m]);
        }
        Ray r = gridRay(i++);
        Vector3 to = r.getPoint(100.0f);
        btVector3 from(r.origin.x, r.origin.y, r.origin.z), end(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, end);
        world.rayTest(from, end, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
        state.SetIterationTime(secondsSince(t0));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastBullet)->ArgName("moved")->Arg(0)->Arg(10)->Arg(1000)->UseManualTime();

// ---- one step ----------------------------------------------------------------------
// N balls, one per column of a grid, dropped from different heights onto a floor with trigger
// zones under some of them; they land, settle and sleep. Both sides build Bullet alike and run
// the same steps; ours then checks that both ended alike (working Bullet's end out itself when
// the Bullet side did not run).

int gridSide(int balls) {
    int side = 1;
    while (side * side < balls)
        ++side;
    return side;
}
Vector3 ballStart(int i, int balls) {
    const int side = gridSide(balls);
    const float half = static_cast<float>(side) * 0.75f;
    return {static_cast<float>(i % side) * 1.5f - half, 1.0f + static_cast<float>(i % 7) * 0.75f,
            static_cast<float>(i / side) * 1.5f - half};
}
Vector3 zoneAt(int j, int balls) {
    Vector3 p = ballStart(j * balls / kTriggers, balls);
    return {p.x, 0.5f, p.z};
}
float floorHalf(int balls) {
    return static_cast<float>(gridSide(balls)) * 0.75f + 2.0f;
}

// Touching pairs as the contact tracker sees them (points no more than 0.01 apart, not the
// guesses of sweeps), by the names of the two sides.
using Pairs = std::set<std::pair<std::string, std::string>>;
template <class NameOf> Pairs touchingPairs(BulletDynamicsWorld& world, NameOf nameOf) {
    Pairs out;
    btDispatcher& d = *world.getDispatcher();
    const auto predictive = world.predictiveManifolds();
    for (int m = 0; m < d.getNumManifolds(); ++m) {
        const btPersistentManifold* pm = d.getManifoldByIndexInternal(m);
        if (std::binary_search(predictive.begin(), predictive.end(), pm))
            continue;
        for (int k = 0; k < pm->getNumContacts(); ++k)
            if (pm->getContactPoint(k).getDistance() <= 0.01f) {
                auto a = nameOf(pm->getBody0()), b = nameOf(pm->getBody1());
                out.insert(a < b ? std::pair{a, b} : std::pair{b, a});
                break;
            }
    }
    return out;
}

struct EndState {
    std::vector<Vector3> balls;
    Pairs pairs;
};

// The pairs our filter lets through: a dynamic body or a trigger on one side.
struct RawFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        auto free = [](btBroadphaseProxy* p) {
            auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            return !o->isStaticOrKinematicObject() || !o->hasContactResponse();
        };
        return free(a) || free(b);
    }
};

// Bullet alone, built as our layer builds it (the floor and zones kinematic, our pair filter,
// our damping and sweeps, statics asleep after the first step).
class RawStepWorld {
public:
    explicit RawStepWorld(int balls) : balls_(balls) {
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        world_.setForceUpdateAllAabbs(false);
        world_.setGravity(btVector3(0, -9.81f, 0));
        for (int j = 0; j <= kTriggers; ++j) {
            btCollisionObject& o = statics_[static_cast<std::size_t>(j)];
            Vector3 p = j == 0 ? Vector3{0, -0.5f, 0} : zoneAt(j - 1, balls);
            o.setCollisionShape(j == 0 ? static_cast<btCollisionShape*>(&floorShape_)
                                       : &zoneShape_);
            o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                (j == 0 ? 0 : btCollisionObject::CF_NO_CONTACT_RESPONSE));
            o.setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
            o.setUserIndex(-1 - j);
            world_.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
        }
        btVector3 inertia;
        ballShape_.calculateLocalInertia(1, inertia);
        // The engine's angular drag of 0.05 as Bullet's damping for this step length.
        const btScalar angularDamping = 1.0f - std::pow(1.0f + kDt * 0.05f, -1.0f / kDt);
        for (int i = 0; i < balls; ++i) {
            Vector3 p = ballStart(i, balls);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape_, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z});
            info.m_angularDamping = angularDamping;
            auto body = std::make_unique<btRigidBody>(info);
            body->setCcdMotionThreshold(0.25f);
            body->setCcdSweptSphereRadius(0.45f);
            body->setUserIndex(i);
            world_.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                                btBroadphaseProxy::AllFilter);
            bodies_.push_back(std::move(body));
        }
    }
    ~RawStepWorld() {
        for (auto& b : bodies_)
            world_.removeRigidBody(b.get());
        for (auto& o : statics_)
            world_.removeCollisionObject(&o);
    }
    RawStepWorld(const RawStepWorld&) = delete;
    RawStepWorld& operator=(const RawStepWorld&) = delete;

    void step() {
        if (steps_++ == 1)
            for (auto& o : statics_)
                o.setActivationState(ISLAND_SLEEPING);
        world_.stepSimulation(kDt, 0);
    }
    EndState end() {
        EndState e;
        for (auto& b : bodies_)
            e.balls.push_back(toKv(b->getWorldTransform().getOrigin()));
        e.pairs = touchingPairs(world_, [](const btCollisionObject* o) {
            int i = o->getUserIndex();
            return i >= 0    ? "ball " + std::to_string(i)
                   : i == -1 ? std::string("floor")
                             : "zone " + std::to_string(-2 - i);
        });
        return e;
    }

private:
    int balls_;
    int steps_ = 0;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    BulletDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    RawFilter filter_;
    btBoxShape floorShape_{btVector3(floorHalf(balls_), 0.5f, floorHalf(balls_))};
    btBoxShape zoneShape_{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ballShape_{0.5f};
    std::vector<btCollisionObject> statics_ = std::vector<btCollisionObject>(1 + kTriggers);
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Bullet's end state after `steps` steps of `balls` balls, worked out once.
const EndState& rawEnd(int balls, int steps) {
    static std::map<std::pair<int, int>, EndState> ends;
    auto it = ends.find({balls, steps});
    if (it == ends.end()) {
        RawStepWorld raw(balls);
        for (int i = 0; i < steps; ++i)
            raw.step();
        it = ends.emplace(std::pair{balls, steps}, raw.end()).first;
    }
    return it->second;
}

int stepCount() {
    return bench::sized(kSteps, 30);
}

void BM_StepBullet(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    RawStepWorld raw(balls);
    for (auto _ : state)
        raw.step();
    state.counters["touching pairs"] = static_cast<double>(raw.end().pairs.size());
}
BENCHMARK(BM_StepBullet)
    ->ArgName("bodies")
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(stepCount())
    ->Unit(benchmark::kMicrosecond);

void BM_StepOurs(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    World world;
    PhysicsWorld& physics = world.emplaceSubsystem(std::make_unique<PhysicsWorld>());
    GameObject* floor = GameObject::create("floor");
    floor->transform().setPosition({0, -0.5f, 0});
    const float half = floorHalf(balls);
    floor->addComponent<BoxCollider>()->size = {2 * half, 1, 2 * half};
    for (int j = 0; j < kTriggers; ++j) {
        GameObject* t = GameObject::create("zone " + std::to_string(j));
        t->transform().setPosition(zoneAt(j, balls));
        t->addComponent<BoxCollider>()->isTrigger = true;
    }
    physics.syncTransforms();
    std::vector<GameObject*> ballObjects;
    for (int i = 0; i < balls; ++i) {
        GameObject* b = GameObject::create("ball " + std::to_string(i));
        b->transform().setPosition(ballStart(i, balls));
        b->addComponent<SphereCollider>();
        b->addComponent<Rigidbody>();
        ballObjects.push_back(b);
    }
    for (auto _ : state)
        physics.fixedStep(kDt);
    // Both worlds must have done the same work: the same poses and touching pairs at the end.
    auto& bullet = static_cast<BulletDynamicsWorld&>(physics.bulletWorld());
    Pairs pairs = touchingPairs(bullet, [](const btCollisionObject* o) {
        const ColliderProxy* c = CollisionFilter::colliderAt(o, -1);
        return c ? c->collider->gameObject().name() : std::string("?");
    });
    state.counters["touching pairs"] = static_cast<double>(physics.touchingPairCount());
    const EndState& raw = rawEnd(balls, static_cast<int>(state.iterations()));
    float gap = 0.0f;
    for (int i = 0; i < balls; ++i)
        gap = std::max(gap, (ballObjects[static_cast<std::size_t>(i)]->transform().position() -
                             raw.balls[static_cast<std::size_t>(i)])
                                .magnitude());
    state.counters["max gap"] = gap;
    if (gap > 1e-3f || pairs != raw.pairs || pairs.size() != physics.touchingPairCount())
        state.SkipWithError("the two worlds ended differently");
}
BENCHMARK(BM_StepOurs)
    ->ArgName("bodies")
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(stepCount())
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
