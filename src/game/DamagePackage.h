#pragma once

#include "platform/core/Ref.h"

namespace kv {

class GameObject;

// What the message "ApplyDamage" carries: how much, and who fired.
struct DamagePackage {
    int Damage = 0;
    Ref<GameObject> Owner;
};

} // namespace kv
