/*
 * Gathers the launchers found under its children and passes firing requests to the one at
 * CurrentWeapon. awake must fill the list before start copies the settings into it and shows the
 * selected launcher. SwitchWeapon changes the selection and which launcher object is active, while
 * update marks the selected launcher through OnActive.
 */
#include "combat/WeaponController.h"

#include "combat/WeaponLauncher.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(WeaponController) {
    t.about("the weapon switch: one launcher of four active, fires the current one");
    KV_FIELD(TargetTag, "tags the weapons aim at");
    KV_FIELD(CurrentWeapon, "index of the selected launcher");
    KV_FIELD(ShowCrosshair, "copied to each launcher");
    KV_OP(SwitchWeapon);
    KV_OP(LaunchWeapon);
}

void WeaponController::awake() {
    // Clearing first keeps a repeated awake from listing launchers twice. The order of the
    // children then decides which index each launcher gets.
    WeaponLists.clear();
    for (Transform* child : transform().children())
        for (WeaponLauncher* launcher :
             child->gameObject().getComponentsInChildren<WeaponLauncher>(true)) {
            launcher->TargetTag = TargetTag;
            WeaponLists.emplace_back(launcher);
        }
}

void WeaponController::start() {
    for (auto& launcher : WeaponLists)
        if (launcher) {
            launcher->TargetTag = TargetTag;
            launcher->ShowCrosshair = ShowCrosshair;
        }
    showOnly(CurrentWeapon);
}

void WeaponController::update() {
    // All flags are cleared before one is set, so a change of CurrentWeapon leaves no second
    // launcher marked.
    for (auto& launcher : WeaponLists)
        if (launcher)
            launcher->OnActive = false;
    if (WeaponLauncher* current = GetCurrentWeapon())
        current->OnActive = true;
}

void WeaponController::showOnly(int index) {
    // An index outside the list matches nothing and hides every launcher.
    for (std::size_t i = 0; i < WeaponLists.size(); ++i)
        if (WeaponLists[i])
            WeaponLists[i]->gameObject().setActive(static_cast<int>(i) == index);
}

void WeaponController::SwitchWeapon(int index) {
    CurrentWeapon = index;
    showOnly(index);
}

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* current = GetCurrentWeapon())
        current->Shoot();
}

void WeaponController::LaunchWeaponAt(int index) {
    CurrentWeapon = index;
    LaunchWeapon();
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
    // SwitchWeapon and LaunchWeaponAt store an index unchecked, so the range is tested here.
    // Callers must expect null, also for a list entry whose launcher is gone.
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size()))
        return nullptr;
    return WeaponLists[static_cast<std::size_t>(CurrentWeapon)].get();
}

} // namespace kv
