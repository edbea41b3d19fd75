#include "combat/ReloadingMenu.h"

#include "combat/WeaponLauncher.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace kv {

KV_REGISTER(ReloadingMenu) {
    t.field("Reloading_Menu", &ReloadingMenu::Reloading_Menu);
    t.field("Bar", &ReloadingMenu::Bar);
    t.op("OpenReloadingMenu", &ReloadingMenu::OpenReloadingMenu);
    t.op("CloseReloadingMenu", &ReloadingMenu::CloseReloadingMenu);
}

void ReloadingMenu::onEnable() {
    opened_ = EventConnection<>(WeaponLauncher::OpenReloading, [this] { OpenReloadingMenu(); });
    closed_ = EventConnection<>(WeaponLauncher::CloseReloading, [this] { CloseReloadingMenu(); });
}

void ReloadingMenu::onDisable() {
    opened_.disconnect();
    closed_.disconnect();
}

void ReloadingMenu::OpenReloadingMenu() {
    if (Bar)
        Bar->setFillAmount(WeaponLauncher::per);
    if (Reloading_Menu)
        Reloading_Menu->setActive(true);
}

void ReloadingMenu::CloseReloadingMenu() {
    WeaponLauncher::per = 0.0f;
    if (Reloading_Menu)
        Reloading_Menu->setActive(false);
}

} // namespace kv
