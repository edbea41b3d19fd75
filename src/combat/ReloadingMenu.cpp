/*
 * Listens to the launcher's two reload events while enabled. An open event copies the shared
 * progress value into the bar and shows the panel; a close event resets that value and hides the
 * panel.
 */
#include "combat/ReloadingMenu.h"

#include "combat/WeaponLauncher.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

namespace kv {

KV_REGISTER(ReloadingMenu) {
    t.about("the reloading panel: shows the reload progress while a launcher reloads");
    KV_FIELD(Reloading_Menu, "the panel shown while reloading");
    KV_FIELD(Bar, "fill image of the progress");
    KV_OP(OpenReloadingMenu);
    KV_OP(CloseReloadingMenu);
}

void ReloadingMenu::onEnable() {
    opened_ = EventConnection<>(WeaponLauncher::OpenReloading, [this] { OpenReloadingMenu(); });
    closed_ = EventConnection<>(WeaponLauncher::CloseReloading, [this] { CloseReloadingMenu(); });
}

void ReloadingMenu::onDisable() {
    // Both handlers capture this object, so they must not stay connected while it is disabled or
    // destroyed.
    opened_.disconnect();
    closed_.disconnect();
}

void ReloadingMenu::OpenReloadingMenu() {
    // Filled before the panel is shown, so it does not appear with old progress.
    if (Bar)
        Bar->setFillAmount(WeaponLauncher::per);
    if (Reloading_Menu)
        Reloading_Menu->setActive(true);
}

void ReloadingMenu::CloseReloadingMenu() {
    // This is the launcher's shared value, reset even when no panel is assigned.
    WeaponLauncher::per = 0.0f;
    if (Reloading_Menu)
        Reloading_Menu->setActive(false);
}

} // namespace kv
