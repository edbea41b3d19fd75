#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

class PlayerController;
class SmoothMouseLook;
class WeaponController;

// The desktop keys of the drone HUD: 1 to 4 pick a weapon, Space is the fire button (held),
// F focuses, N switches night vision.
class DesktopCombatKeys : public Behaviour {
    KV_COMPONENT(DesktopCombatKeys, Behaviour)

public:
    Ref<PlayerController> player;
    Ref<WeaponController> weapons;
    Ref<SmoothMouseLook> look;

    void update() override;
};

} // namespace kv
