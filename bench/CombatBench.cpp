// A combat world of 100 patrolling enemies and 300 live shots striking them, and the same battle
// at 4x (400 enemies and 1,200 shots on a field twice as wide): the whole frame (game code,
// physics, contacts, removals and replacements), its physics step alone, and Bullet doing the
// same work with nothing of ours around it (the same ground and boxes, each shot moved by one
// sphere cast a step and launched again once it struck something or left the ring). Both sides
// count the shots that struck something per step, and ours fails when the counts differ.
// BM_CombatStepBullet/swept:1 is the other way to do it: Bullet sweeping the shots as bodies.
#include "BenchSupport.h"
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
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr int kEnemies = 100; // at scale 1; a scale multiplies enemies, shots and the area
constexpr int kProjectiles = 300;
constexpr float kDt = 0.02f;        // one fixed step per frame
constexpr float kShotSpeed = 60.0f; // (unit: units per second)
constexpr float kPatrolSpeed = 3.0f;
constexpr float kSpacing = 8.0f;
constexpr float kStartRadius = 70.0f; // at scale 1
constexpr float kRingRadius = 80.0f;  // shots beyond it are replaced
constexpr float kShotRadius = 0.3f;

int frameCount() {
    return bench::sized(500, 40);
}
int warmUpFrames() {
    return bench::sized(100, 20);
}

// The battle at one scale: enemies on a square grid, 8 units apart, each walking 8 units back
// and forth along x; shots start on a ring around the grid and fly at one of the enemies.
struct Battle {
    explicit Battle(int scale)
        : enemies(kEnemies * scale), shots(kProjectiles * scale),
          side(static_cast<int>(std::lround(10.0 * std::sqrt(scale)))),
          widen(static_cast<float>(std::sqrt(scale))) {}
    int enemies, shots, side;
    float widen; // how much wider than the battle at scale 1

    Vector3 enemyAt(int i) const {
        const float half = static_cast<float>(side - 1) * kSpacing * 0.5f;
        return {static_cast<float>(i % side) * kSpacing - half, 1.0f,
                static_cast<float>(i / side) * kSpacing - half};
    }
    // Where an enemy walking from its centre first towards -x stands after t seconds.
    Vector3 patrolAt(int i, double t) const {
        const float p = std::fmod(static_cast<float>(t) * kPatrolSpeed + 12.0f, 16.0f);
        const float x = p < 8.0f ? p - 4.0f : 12.0f - p;
        return enemyAt(i) + Vector3{x, 0, 0};
    }
    struct Shot {
        Vector3 from, velocity;
    };
    Shot shotAt(int n) const {
        const float a = static_cast<float>(n) * 2.399963f; // golden angle
        const float r = kStartRadius * widen;
        const Vector3 from{std::cos(a) * r, 6.0f + static_cast<float>(n % 5), std::sin(a) * r};
        const Vector3 to = enemyAt((n * 37) % enemies);
        return {from, (to - from).normalized() * kShotSpeed};
    }
    float ring() const { return kRingRadius * widen; }
};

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
    Battle battle;
    MemoryStore store;
    World world{std::make_unique<SimulatedClock>(1.0 / kDt)};
    TimedPhysicsWorld& physics = world.emplaceSubsystem(std::make_unique<TimedPhysicsWorld>());
    GameObject* shotTemplate = nullptr;
    std::vector<Ref<GameObject>> shots;
    int fired = 0;
    long struck = 0; // shots that struck something and were removed

    explicit CombatWorld(int scale) : battle(scale) {
        Prefs::use(&store);
        StaticFields::resetAll();
        Random::initState(7);
        GameObject* ground = GameObject::create("Ground");
        ground->setTag("Terrain");
        ground->addComponent<TerrainCollider>();
        for (int i = 0; i < battle.enemies; ++i) {
            GameObject* a = GameObject::create("A");
            a->transform().setPosition(battle.enemyAt(i) - Vector3{4, 0, 0});
            GameObject* b = GameObject::create("B");
            b->transform().setPosition(battle.enemyAt(i) + Vector3{4, 0, 0});
            GameObject* e = GameObject::create("Tank");
            e->setTag("Tank");
            e->transform().setPosition(battle.enemyAt(i));
            e->addComponent<BoxCollider>()->size = {4, 2, 5};
            auto* ai = e->addComponent<EnemyAI>();
            ai->patrol = {a, b};
            ai->moveSpeed = kPatrolSpeed;
            ai->Loop = true;
        }
        shotTemplate = GameObject::createAsset("Shot");
        shotTemplate->setTag("Bullet");
        shotTemplate->addComponent<SphereCollider>()->radius = kShotRadius;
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
        const float ring = battle.ring();
        std::erase_if(shots, [&](const Ref<GameObject>& s) {
            if (!s || s->isDestroyPending()) {
                ++struck;
                return true;
            }
            if (s->transform().position().magnitude() < ring)
                return false;
            World::current()->destroy(*s);
            return true;
        });
        while (static_cast<int>(shots.size()) < battle.shots) {
            const Battle::Shot s = battle.shotAt(fired++);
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

// Bullet alone doing our work: the ground, the enemies' boxes moved along their patrols before
// each step, the shots as objects of the world moved by one sphere cast each after the step
// (swept: 0), or the shots as bodies Bullet sweeps itself (swept: 1). A shot that struck
// something or left the ring starts again.
class RawCombatWorld {
public:
    RawCombatWorld(int scale, bool swept) : battle_(scale), swept_(swept) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        world_.getPairCache()->setOverlapFilterCallback(&filter_);
        ground_.setCollisionShape(&groundShape_);
        ground_.setUserIndex(-1);
        world_.addCollisionObject(&ground_);
        boxes_.resize(static_cast<std::size_t>(battle_.enemies));
        for (auto& box : boxes_) {
            box.setCollisionShape(&boxShape_);
            box.setUserIndex(-1);
            box.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            box.setActivationState(DISABLE_DEACTIVATION);
            world_.addCollisionObject(&box);
        }
        btVector3 inertia;
        sphere_.calculateLocalInertia(1, inertia);
        for (int i = 0; i < battle_.shots; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere_, inertia);
            balls_.push_back(std::make_unique<btRigidBody>(info));
            btRigidBody& b = *balls_.back();
            if (swept_) {
                b.setGravity({0, 0, 0});
                b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
                b.setCcdMotionThreshold(kShotRadius * 0.5f);
                b.setCcdSweptSphereRadius(kShotRadius * 0.9f);
                b.setActivationState(DISABLE_DEACTIVATION);
                world_.addRigidBody(&b);
            } else {
                // A plain object of the world, as our layer holds a shot (Bullet would give a
                // kinematic rigid body the velocity of its last move, so it is kept aside).
                b.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
                b.setActivationState(DISABLE_DEACTIVATION);
                world_.addCollisionObject(&b);
            }
            b.setUserIndex(i);
            velocities_.emplace_back();
            launch(b);
        }
    }
    ~RawCombatWorld() {
        for (auto& b : balls_)
            world_.removeCollisionObject(b.get());
        for (auto& box : boxes_)
            world_.removeCollisionObject(&box);
        world_.removeCollisionObject(&ground_);
    }
    RawCombatWorld(const RawCombatWorld&) = delete;
    RawCombatWorld& operator=(const RawCombatWorld&) = delete;

    // One step; returns how many shots struck something in it.
    int step() {
        for (int i = 0; i < battle_.enemies; ++i) {
            const Vector3 p = battle_.patrolAt(i, t_);
            auto& box = boxes_[static_cast<std::size_t>(i)];
            box.setWorldTransform(btTransform(btQuaternion::getIdentity(), {p.x, p.y, p.z}));
            world_.updateSingleAabb(&box);
        }
        world_.stepSimulation(kDt, 0);
        t_ += kDt;
        int struck = 0;
        if (swept_) {
            for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
                btPersistentManifold* pm = dispatcher_.getManifoldByIndexInternal(m);
                bool touching = false;
                for (int k = 0; k < pm->getNumContacts(); ++k)
                    touching |= pm->getContactPoint(k).getDistance() <= 0.01f;
                if (!touching)
                    continue;
                for (const btCollisionObject* o : {pm->getBody0(), pm->getBody1()})
                    if (auto* b = const_cast<btRigidBody*>(btRigidBody::upcast(o));
                        b && !b->isStaticOrKinematicObject()) {
                        ++struck;
                        struckNow_.push_back(b);
                    }
            }
        } else {
            for (auto& ball : balls_) {
                btRigidBody& b = *ball;
                const btTransform from = b.getWorldTransform();
                btTransform to = from;
                to.setOrigin(from.getOrigin() +
                             velocities_[static_cast<std::size_t>(b.getUserIndex())] * kDt);
                Cast cb(from.getOrigin(), to.getOrigin(), b);
                world_.convexSweepTest(&sphere_, from, to, cb);
                if (cb.hasHit()) {
                    to.setOrigin(from.getOrigin().lerp(to.getOrigin(), cb.m_closestHitFraction));
                    const int other = cb.m_hitCollisionObject->getUserIndex();
                    if (other >= 0) {
                        // Another shot: both go on after a plastic impact, as ours do (a shot's
                        // impact ignores other shots).
                        btVector3& v = velocities_[static_cast<std::size_t>(b.getUserIndex())];
                        btVector3& w = velocities_[static_cast<std::size_t>(other)];
                        const btVector3 n = cb.m_hitNormalWorld.normalized();
                        const btScalar vn = (v - w).dot(n);
                        if (vn < 0) {
                            v -= n * (vn * 0.5f);
                            w += n * (vn * 0.5f);
                        }
                    } else {
                        ++struck;
                        struckNow_.push_back(&b);
                    }
                }
                b.setWorldTransform(to);
                world_.updateSingleAabb(&b);
            }
        }
        // Struck or gone from the ring: a new shot starts from the ring in the next step.
        for (btRigidBody* b : struckNow_)
            launch(*b);
        struckNow_.clear();
        for (auto& b : balls_)
            if (b->getWorldTransform().getOrigin().length() >= battle_.ring())
                launch(*b);
        return struck;
    }

private:
    // The pairs our layer lets Bullet look at: a dynamic body on one side.
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            auto free = [](btBroadphaseProxy* p) {
                return !static_cast<const btCollisionObject*>(p->m_clientObject)
                            ->isStaticOrKinematicObject();
            };
            return free(a) || free(b);
        }
    };
    struct Cast : btCollisionWorld::ClosestConvexResultCallback {
        Cast(const btVector3& from, const btVector3& to, const btCollisionObject& self)
            : ClosestConvexResultCallback(from, to), self(self) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxy->m_clientObject != &self &&
                   ClosestConvexResultCallback::needsCollision(proxy);
        }
        const btCollisionObject& self;
    };
    void launch(btRigidBody& b) {
        const Battle::Shot s = battle_.shotAt(fired_++);
        b.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), {s.from.x, s.from.y, s.from.z}));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        b.setLinearVelocity({s.velocity.x, s.velocity.y, s.velocity.z});
        b.setAngularVelocity({0, 0, 0});
        if (b.getUserIndex() >= 0)
            velocities_[static_cast<std::size_t>(b.getUserIndex())] = b.getLinearVelocity();
        world_.updateSingleAabb(&b);
    }

    Battle battle_;
    bool swept_;
    double t_ = 0.0;
    int fired_ = 0;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    Filter filter_;
    btStaticPlaneShape groundShape_{btVector3(0, 1, 0), 0};
    btBoxShape boxShape_{btVector3(2, 1, 2.5f)};
    btSphereShape sphere_{kShotRadius};
    // Objects outlive nothing that holds them: the world lets go of them in the destructor.
    btCollisionObject ground_;
    std::vector<btCollisionObject> boxes_;
    std::vector<std::unique_ptr<btRigidBody>> balls_;
    std::vector<btVector3> velocities_;
    std::vector<btRigidBody*> struckNow_;
};

// Shots that struck something per step in Bullet's world doing our work, over `steps` steps
// after the warm-up (worked out once per scale and length).
double rawStruckPerStep(int scale, int steps) {
    static std::map<std::pair<int, int>, double> known;
    auto it = known.find({scale, steps});
    if (it != known.end())
        return it->second;
    RawCombatWorld raw(scale, false);
    for (int i = 0; i < warmUpFrames(); ++i)
        raw.step();
    long struck = 0;
    for (int i = 0; i < steps; ++i)
        struck += raw.step();
    const double perStep = static_cast<double>(struck) / steps;
    known.emplace(std::pair{scale, steps}, perStep);
    return perStep;
}

// Ours must have done the work Bullet alone does: as many shots striking per step, within a
// few percent (the two worlds walk and replace alike but not to the last float).
void checkSameWork(benchmark::State& state, int scale, double struckPerStep) {
    const double raw = rawStruckPerStep(scale, static_cast<int>(state.iterations()));
    state.counters["struck per step"] = struckPerStep;
    state.counters["Bullet struck per step"] = raw;
    if (std::abs(struckPerStep - raw) > 0.1 * raw + 0.5) {
        const std::string why =
            "ours and Bullet alone did not do the same work: " + std::to_string(struckPerStep) +
            " against " + std::to_string(raw) + " shots striking per step";
        state.SkipWithError(why.c_str());
    }
}

void BM_CombatFrame(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    CombatWorld combat(scale);
    for (int i = 0; i < warmUpFrames(); ++i) // into the steady state: shots striking every frame
        combat.frame();
    const int firedBefore = combat.fired;
    const long struckBefore = combat.struck;
    combat.physics.stepSeconds = 0.0;
    std::size_t touching = 0;
    for (auto _ : state) {
        combat.frame();
        touching += combat.physics.touchingPairCount();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["new shots per frame"] =
        static_cast<double>(combat.fired - firedBefore) / frames;
    state.counters["touching pairs"] = static_cast<double>(touching) / frames;
    state.counters["physics ms"] = combat.physics.stepSeconds * 1000.0 / frames;
    state.counters["live shots"] = static_cast<double>(combat.shots.size());
    checkSameWork(state, scale, static_cast<double>(combat.struck - struckBefore) / frames);
}
BENCHMARK(BM_CombatFrame)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(frameCount())
    ->Unit(benchmark::kMillisecond);

// The physics step alone, timed inside the frames of the same world.
void BM_CombatStepOurs(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    CombatWorld combat(scale);
    for (int i = 0; i < warmUpFrames(); ++i)
        combat.frame();
    const long struckBefore = combat.struck;
    for (auto _ : state) {
        combat.physics.stepSeconds = 0.0;
        combat.frame();
        state.SetIterationTime(combat.physics.stepSeconds);
    }
    checkSameWork(state, scale,
                  static_cast<double>(combat.struck - struckBefore) /
                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CombatStepOurs)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(frameCount())
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CombatStepBullet(benchmark::State& state) {
    RawCombatWorld raw(static_cast<int>(state.range(1)), state.range(0) != 0);
    for (int i = 0; i < warmUpFrames(); ++i)
        raw.step();
    long struck = 0;
    for (auto _ : state)
        struck += raw.step();
    state.counters["struck per step"] =
        static_cast<double>(struck) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CombatStepBullet)
    ->ArgNames({"swept", "scale"})
    ->Args({0, 1})
    ->Args({0, 4})
    ->Args({1, 1})
    ->Iterations(frameCount())
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
