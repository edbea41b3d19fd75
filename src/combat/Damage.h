#pragma once

#include "combat/DamageBase.h"
#include "platform/core/Template.h"

namespace kv {

// Impact of a projectile (the player's bullets, missiles and rockets, the enemies' rockets):
// removes it on contact, shows the surface's impact mark and effect, cracks the drone's glass,
// and deals damage to whatever answers "ApplyDamage" (one target, or an area when explosive).
class Damage : public DamageBase {
    KV_COMPONENT(Damage, DamageBase)

public:
    int Hitted_Count = 0;
    bool Explosive = false;
    float ExplosionRadius = 20.0f;
    float ExplosionForce = 1000.0f;
    bool HitedActive = true;
    float TimeActive = 0.0f; // (unit: seconds after creation; 0: never)
    bool RandomTimeActive = false;
    float timetemp = 0.0f;
    Template Explosion_effect;
    Template dirt, metal, concrete, blood;
    Template woodHole, GroundHole;
    Ref<GameObject> DestroyAfterObject;
    float DestryAfterDuration = 10.0f;

    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    // The end burst: effect, area damage, and the trail let go.
    void Active();

private:
    void explodeArea();
    void removeProjectile(float delay = 0.0f);
    void removeIcon();
};

} // namespace kv
