#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <string>
#include <vector>

namespace kv {

// Base of the projectile impact components: the burst effect, the damage it deals, its owner.
class DamageBase : public Behaviour {
    KV_COMPONENT(DamageBase, Behaviour)

public:
    Template Effect;
    float LifeTimeEffect = 3.0f; // (unit: seconds)
    Ref<GameObject> Owner;
    int Damage = 20;
    std::vector<std::string> TargetTag{"Enemy"};
};

} // namespace kv
