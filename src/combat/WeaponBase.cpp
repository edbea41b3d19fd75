#include "combat/WeaponBase.h"

namespace kv {

KV_REGISTER(WeaponBase) {
    t.field("Owner", &WeaponBase::Owner);
    t.field("Target", &WeaponBase::Target);
    t.field("TargetTag", &WeaponBase::TargetTag);
    t.field("RigidbodyProjectile", &WeaponBase::RigidbodyProjectile);
    t.field("TorqueSpeedAxis", &WeaponBase::TorqueSpeedAxis);
    t.field("TorqueObject", &WeaponBase::TorqueObject);
}

} // namespace kv
