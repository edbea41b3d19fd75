#include "combat/DesktopCombatKeys.h"

#include "combat/PlayerController.h"
#include "combat/SmoothMouseLook.h"
#include "combat/WeaponController.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

#include <array>

namespace kv {

KV_REGISTER(DesktopCombatKeys) {
    KV_FIELD(player);
    KV_FIELD(weapons);
    KV_FIELD(look);
    KV_FIELD(weaponButtons, "the HUD's weapon buttons, by weapon index");
    KV_FIELD(focusButton, "the HUD's focus button");
    KV_FIELD(nightButton, "the HUD's night-vision button");
}

bool DesktopCombatKeys::press(Button& button) {
    if (!button.isActiveAndEnabled() || !button.isInteractable())
        return false;
    button.onSubmit();
    return true;
}

void DesktopCombatKeys::update() {
    static constexpr std::array<const char*, 4> kWeaponKeys{"1", "2", "3", "4"};
    for (std::size_t i = 0; i < kWeaponKeys.size(); ++i) {
        if (!Input::getKeyDown(kWeaponKeys[i]))
            continue;
        if (!weaponButtons.empty()) {
            if (Button* b = i < weaponButtons.size() ? weaponButtons[i].get() : nullptr)
                press(*b);
        } else if (WeaponController* w = weapons.get()) {
            w->SwitchWeapon(static_cast<int>(i));
        }
    }
    if (PlayerController* p = player.get()) {
        if (Input::getKeyDown("space"))
            p->ShootDown();
        if (Input::getKeyUp("space"))
            p->ShootUp();
    }
    if (Input::getKeyDown("f")) {
        if (Button* b = focusButton.get())
            press(*b);
        else if (SmoothMouseLook* l = look.get())
            l->Focus();
    }
    if (Input::getKeyDown("n")) {
        if (Button* b = nightButton.get())
            press(*b);
        else if (SmoothMouseLook* l = look.get())
            l->NightVIsionEnable();
    }
}

} // namespace kv
