#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace kv {

// Bullet's world, telling which manifolds are the speculative ones its sweeps made for fast
// bodies in the last step: their points are guesses, not touches.
class BulletDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    bool isPredictive(const btPersistentManifold* manifold) const {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i)
            if (m_predictiveManifolds[i] == manifold)
                return true;
        return false;
    }
};

} // namespace kv
