/*
 * Registers the fields impact components share; Damage registers only what it adds to them.
 */
#include "combat/DamageBase.h"

namespace kv {

KV_REGISTER(DamageBase) {
    KV_FIELD(Effect, "burst shown at the end");
    KV_FIELD(LifeTimeEffect, "life of an impact effect (unit: s)");
    KV_FIELD(Owner, "the object that fired it");
    KV_FIELD(Damage, "damage dealt (health points)");
    KV_FIELD(TargetTag, "tags it damages");
}

} // namespace kv
