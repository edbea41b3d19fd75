#include "menus/EnergyRefillManager.h"

#include "game/ProgressKeys.h"
#include "menus/MenuManger.h"
#include "menus/MenuShow.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/Find.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(EnergyRefillManager) {
    KV_FIELD(StoreMenu);
    KV_FIELD(LevelSelectionMenu);
    KV_OP(RefillEnergy);
    KV_OP(InfiniteEnergy);
}

bool EnergyRefillManager::pay(int coins) {
    int balance = Prefs::getInt(keys::Coins);
    if (balance < coins) {
        MenuShow::set(StoreMenu, true);
        return false;
    }
    // The level selection becomes the menu's current panel, so that its BACK, which hides the
    // current panel, uncovers the main panel instead of opening it underneath.
    MenuManger* menu = nullptr;
    for (MenuManger* m : Find::components<MenuManger>())
        if (m->CurrentMenu) {
            menu = m;
            break;
        }
    if (menu && LevelSelectionMenu)
        menu->ShowMenu(LevelSelectionMenu.get());
    else
        MenuShow::set(LevelSelectionMenu, true);
    gameObject().setActive(false);
    Prefs::setInt(keys::Coins, balance - coins);
    return true;
}

void EnergyRefillManager::RefillEnergy(int coins) {
    if (Prefs::getInt(keys::Coins) >= coins)
        Prefs::setFloat(keys::Energy, 1.0f);
    pay(coins);
}

void EnergyRefillManager::InfiniteEnergy(int coins) {
    if (Prefs::getInt(keys::Coins) >= coins)
        Prefs::setInt(keys::InfiniteEnergy, 1);
    pay(coins);
}

} // namespace kv
