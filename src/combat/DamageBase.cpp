#include "combat/DamageBase.h"

namespace kv {

KV_REGISTER(DamageBase) {
    t.field("Effect", &DamageBase::Effect);
    t.field("LifeTimeEffect", &DamageBase::LifeTimeEffect);
    t.field("Owner", &DamageBase::Owner);
    t.field("Damage", &DamageBase::Damage);
    t.field("TargetTag", &DamageBase::TargetTag);
}

} // namespace kv
