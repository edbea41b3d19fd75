#pragma once

#include "game/DamagePackage.h"
#include "platform/core/Message.h"

namespace kv {

class GameObject;

// The messages game objects send each other by name, each declared once with what it carries;
// senders and receivers use these, so neither can misspell the name or the argument.
struct Messages {
    // A hit: how much and who fired (`Damage`, `RayShoot`; answered by `DamageManager`).
    static constexpr Message<DamagePackage> ApplyDamage{"ApplyDamage"};
    // The object's health ran out; carries the killer (`DamageManager`; answered by
    // `FlightOnDead` and whatever else the object holds).
    static constexpr Message<GameObject*> OnDead{"OnDead"};
    // The player locked this enemy (`PlayerController`; answered by `EnemyAI`).
    static constexpr Message<> lockUI{"lockUI"};
};

} // namespace kv
