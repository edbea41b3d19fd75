#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <algorithm>
#include <vector>

namespace kv {

// Bullet's world, telling which manifolds are the speculative ones its sweeps made for fast
// bodies in the last step: their points are guesses, not touches.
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
};

} // namespace kv
