/*
 * Registers the fields that launchers and projectile movers share, which lets a launcher hand its
 * owner, target and tags to what it fires.
 */
#include "combat/WeaponBase.h"

namespace kv {

KV_REGISTER(WeaponBase) {
    KV_FIELD(Owner, "the object that fired it");
    KV_FIELD(Target, "the object it homes on");
    KV_FIELD(TargetTag, "tags it may hit");
    KV_FIELD(RigidbodyProjectile, "the projectile moves by physics");
    KV_FIELD(TorqueSpeedAxis, "spin per axis (not read)");
    KV_FIELD(TorqueObject, "the part that spins");
}

} // namespace kv
