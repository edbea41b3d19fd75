#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kv {

// Bullet's world, telling which manifolds are the speculative ones its sweeps made for fast
// bodies in the last step (their points are guesses, not touches), and how long its steps took
// when asked (for benchmarks: Bullet's own share of a frame).
class BulletDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Sorted, so that looking a manifold up costs log n, not n, per manifold.
    std::vector<const btPersistentManifold*> predictiveManifolds() const {
        std::vector<const btPersistentManifold*> out(
            m_predictiveManifolds.size() > 0 ? &m_predictiveManifolds[0] : nullptr,
            m_predictiveManifolds.size() > 0
                ? &m_predictiveManifolds[0] + m_predictiveManifolds.size()
                : nullptr);
        std::sort(out.begin(), out.end());
        return out;
    }

    int stepSimulation(btScalar timeStep, int maxSubSteps = 1,
                       btScalar fixedTimeStep = btScalar(1.) / btScalar(60.)) override {
        if (!stepTime)
            return btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
        const auto started = std::chrono::steady_clock::now();
        const int steps =
            btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
        *stepTime += std::chrono::steady_clock::now() - started;
        return steps;
    }
    // When set, every step's whole time (inside and around Bullet's internal tick) adds up here.
    std::chrono::steady_clock::duration* stepTime = nullptr;
};

} // namespace kv
