#include "combat/WeaponBase.h"

namespace kv {

KV_REGISTER(WeaponBase) {
    KV_FIELD(Owner);
    KV_FIELD(Target);
    KV_FIELD(TargetTag);
    KV_FIELD(RigidbodyProjectile);
    KV_FIELD(TorqueSpeedAxis);
    KV_FIELD(TorqueObject);
}

} // namespace kv
