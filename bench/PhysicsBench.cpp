// Ray casts against many colliders, and one physics step of a busy world, each beside Bullet
// doing the same work directly: the difference is what our layer costs.
#include "platform/core/GameObject.h"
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
// Each iteration moves `moved` of the boxes a little (to and fro) and casts one ray; the
// Bullet side moves the same objects itself. With nothing moved, the sync should cost next to
// nothing; with some moved, what they cost, not what the world holds.

Vector3 nudged(int box, int iteration) {
    return gridBox(box) + Vector3{0.0f, iteration % 2 ? 0.01f : 0.0f, 0.0f};
}

void BM_RaycastOurs(benchmark::State& state) {
    World world;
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
    physics.syncTransforms();
    RaycastHit hit;
    int i = 0, hits = 0;
    for (auto _ : state) {
        for (int m = 0; m < moved; ++m)
            boxes[static_cast<std::size_t>(m)]->setPosition(nudged(m, i));
        hits += Physics::raycast(gridRay(i++), hit, 100.0f, Physics::AllLayers);
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastOurs)
    ->ArgNames({"autoSync", "moved"})
    ->Args({1, 0})
    ->Args({1, 10})
    ->Args({1, 1000})
    ->Args({0, 0});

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
    const int moved = static_cast<int>(state.range(0));
    int i = 0;
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastBullet)->ArgName("moved")->Arg(0)->Arg(10)->Arg(1000);

// ---- one step ----------------------------------------------------------------------
// N balls, one per column of a grid, dropped from different heights onto a floor with trigger
// zones under some of them; they land, settle and sleep. Both sides build Bullet alike (the
// floor and zones kinematic, our pair filter, our damping and sweeps, statics asleep after
// the first step) and run the same steps; ours then checks that both ended alike.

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
std::map<int, EndState>& bulletEnds() {
    static std::map<int, EndState> ends;
    return ends;
}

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

void BM_StepBullet(benchmark::State& state) {
    const int balls = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    BulletDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    RawFilter filter;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    const float half = floorHalf(balls);
    btBoxShape floorShape(btVector3(half, 0.5f, half));
    btBoxShape zoneShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<btCollisionObject> statics(1 + kTriggers);
    for (int j = 0; j <= kTriggers; ++j) {
        btCollisionObject& o = statics[static_cast<std::size_t>(j)];
        Vector3 p = j == 0 ? Vector3{0, -0.5f, 0} : zoneAt(j - 1, balls);
        o.setCollisionShape(j == 0 ? static_cast<btCollisionShape*>(&floorShape) : &zoneShape);
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            (j == 0 ? 0 : btCollisionObject::CF_NO_CONTACT_RESPONSE));
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
        o.setUserIndex(-1 - j);
        world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    }
    btSphereShape ballShape(0.5f);
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    // The engine's angular drag of 0.05 as Bullet's damping for this step length.
    const btScalar angularDamping = 1.0f - std::pow(1.0f + kDt * 0.05f, -1.0f / kDt);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < balls; ++i) {
        Vector3 p = ballStart(i, balls);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &ballShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z});
        info.m_angularDamping = angularDamping;
        auto body = std::make_unique<btRigidBody>(info);
        body->setCcdMotionThreshold(0.25f);
        body->setCcdSweptSphereRadius(0.45f);
        body->setUserIndex(i);
        world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter);
        bodies.push_back(std::move(body));
    }
    int step = 0;
    for (auto _ : state) {
        if (step++ == 1)
            for (auto& o : statics)
                o.setActivationState(ISLAND_SLEEPING);
        world.stepSimulation(kDt, 0);
    }
    EndState end;
    for (auto& b : bodies)
        end.balls.push_back(toKv(b->getWorldTransform().getOrigin()));
    end.pairs = touchingPairs(world, [](const btCollisionObject* o) {
        int i = o->getUserIndex();
        return i >= 0    ? "ball " + std::to_string(i)
               : i == -1 ? std::string("floor")
                         : "zone " + std::to_string(-2 - i);
    });
    state.counters["touching pairs"] = static_cast<double>(end.pairs.size());
    bulletEnds()[balls] = std::move(end);
    for (auto& b : bodies)
        world.removeRigidBody(b.get());
}
BENCHMARK(BM_StepBullet)
    ->ArgName("bodies")
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(kSteps)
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
    auto& bullet = static_cast<BulletDynamicsWorld&>(physics.bulletWorld());
    Pairs pairs = touchingPairs(bullet, [](const btCollisionObject* o) {
        const ColliderProxy* c = CollisionFilter::colliderAt(o, -1);
        return c ? c->collider->gameObject().name() : std::string("?");
    });
    state.counters["touching pairs"] = static_cast<double>(physics.touchingPairCount());
    auto raw = bulletEnds().find(balls);
    if (raw == bulletEnds().end())
        return; // the Bullet side was filtered out: nothing to compare with
    float gap = 0.0f;
    for (int i = 0; i < balls; ++i)
        gap = std::max(gap, (ballObjects[static_cast<std::size_t>(i)]->transform().position() -
                             raw->second.balls[static_cast<std::size_t>(i)])
                                .magnitude());
    state.counters["max gap"] = gap;
    if (gap > 1e-3f || pairs != raw->second.pairs || pairs.size() != physics.touchingPairCount())
        state.SkipWithError("the two worlds ended differently");
}
BENCHMARK(BM_StepOurs)
    ->ArgName("bodies")
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(kSteps)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
