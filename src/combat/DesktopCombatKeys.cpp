/*
 * Polls the keyboard each frame and passes presses straight to the weapon, player and look
 * components. Each reference is optional: while one is empty, its keys do nothing and the others
 * still work.
 */
#include "combat/DesktopCombatKeys.h"

#include "combat/PlayerController.h"
#include "combat/SmoothMouseLook.h"
#include "combat/WeaponController.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"

#include <array>

namespace kv {

KV_REGISTER(DesktopCombatKeys) {
    KV_FIELD(player);
    KV_FIELD(weapons);
    KV_FIELD(look);
}

void DesktopCombatKeys::update() {
    static constexpr std::array<const char*, 4> kWeaponKeys{"1", "2", "3", "4"};
    if (WeaponController* w = weapons.get())
        for (int i = 0; i < static_cast<int>(kWeaponKeys.size()); ++i)
            if (Input::getKeyDown(kWeaponKeys[static_cast<std::size_t>(i)]))
                w->SwitchWeapon(i);
    if (PlayerController* p = player.get()) {
        if (Input::getKeyDown("space"))
            p->ShootDown();
        // The release is passed on separately, since ShootDown is called only on the press.
        if (Input::getKeyUp("space"))
            p->ShootUp();
    }
    if (SmoothMouseLook* l = look.get()) {
        if (Input::getKeyDown("f"))
            l->Focus();
        if (Input::getKeyDown("n"))
            l->NightVIsionEnable();
    }
}

} // namespace kv
