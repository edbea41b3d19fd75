#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace kv {

// What every launcher and projectile mover knows: who fired, what it aims at, which tags
// count as targets.
class WeaponBase : public Behaviour {
    KV_COMPONENT(WeaponBase, Behaviour)

public:
    Ref<GameObject> Owner;
    Ref<GameObject> Target;
    std::vector<std::string> TargetTag{"Enemy"};
    bool RigidbodyProjectile = false;
    Vector3 TorqueSpeedAxis;
    Ref<GameObject> TorqueObject;
};

} // namespace kv
