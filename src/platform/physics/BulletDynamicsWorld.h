#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>

namespace kv {

// Bullet's world, telling which manifolds are the speculative ones its sweeps made for fast
// bodies in the last step: their points are guesses, not touches.
class BulletDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    bool isPredictive(const btPersistentManifold* manifold) const {
        const btPersistentManifold* const* begin = &m_predictiveManifolds[0];
        const btPersistentManifold* const* end = begin + m_predictiveManifolds.size();
        return m_predictiveManifolds.size() > 0 && std::find(begin, end, manifold) != end;
    }
};

} // namespace kv
