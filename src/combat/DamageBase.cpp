#include "combat/DamageBase.h"

namespace kv {

KV_REGISTER(DamageBase) {
    KV_FIELD(Effect);
    KV_FIELD(LifeTimeEffect);
    KV_FIELD(Owner);
    KV_FIELD(Damage);
    KV_FIELD(TargetTag);
}

} // namespace kv
