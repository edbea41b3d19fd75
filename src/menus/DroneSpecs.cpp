/*
 * Shows and sells the four upgrades of one hangar item. On awake each upgrade's stored fill amount
 * decides whether its widgets show it as bought or for sale, and the buttons are hooked to buy,
 * which checks both balances, records the purchase and switches the widgets. Both paths reach the
 * numbered fields through upgrade(k), so the logic is written once for all four. The object's name
 * is part of the store keys, so renaming the object detaches it from its saved state.
 */
#include "menus/DroneSpecs.h"

#include "game/ProgressKeys.h"
#include "menus/MenuShow.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace kv {

KV_REGISTER(DroneSpecs) {
    KV_FIELD(Spec1Btn);
    KV_FIELD(Spec2Btn);
    KV_FIELD(Spec3Btn);
    KV_FIELD(Spec4Btn);
    KV_FIELD(Sp1TxtMaxed);
    KV_FIELD(Sp2TxtMaxed);
    KV_FIELD(Sp3TxtMaxed);
    KV_FIELD(Sp4TxtMaxed);
    KV_FIELD(CoinsMoney1);
    KV_FIELD(CoinsMoney2);
    KV_FIELD(CoinsMoney3);
    KV_FIELD(CoinsMoney4);
    KV_FIELD(Spec1Bar);
    KV_FIELD(Spec2Bar);
    KV_FIELD(Spec3Bar);
    KV_FIELD(Spec4Bar);
    KV_FIELD(Worth1);
    KV_FIELD(Worth2);
    KV_FIELD(Worth3);
    KV_FIELD(Worth4);
    KV_FIELD(Coins1);
    KV_FIELD(Coins2);
    KV_FIELD(Coins3);
    KV_FIELD(Coins4);
    KV_FIELD(Money1);
    KV_FIELD(Money2);
    KV_FIELD(Money3);
    KV_FIELD(Money4);
    KV_FIELD(LoadOut);
    KV_FIELD(ModelWorthCash);
    KV_FIELD(ModelWorthCoin);
    KV_FIELD(StoreMenu);
    KV_FIELD(FirstObject);
    KV_FIELD(ModelNumber);
    KV_FIELD(ModelPrefName);
    KV_OP(Spec1Function);
    KV_OP(Spec2Function);
    KV_OP(Spec3Function);
    KV_OP(Spec4Function);
    KV_OP(DoneLoadOut);
}

// The pointers lead into this component's own fields, so the result must not outlive it. Any k
// other than 1 to 3 gives the fourth upgrade.
DroneSpecs::Upgrade DroneSpecs::upgrade(int k) {
    switch (k) {
    case 1:
        return {&Spec1Btn, &Sp1TxtMaxed, &CoinsMoney1, &Spec1Bar, &Worth1, &Coins1, &Money1};
    case 2:
        return {&Spec2Btn, &Sp2TxtMaxed, &CoinsMoney2, &Spec2Bar, &Worth2, &Coins2, &Money2};
    case 3:
        return {&Spec3Btn, &Sp3TxtMaxed, &CoinsMoney3, &Spec3Bar, &Worth3, &Coins3, &Money3};
    default:
        return {&Spec4Btn, &Sp4TxtMaxed, &CoinsMoney4, &Spec4Bar, &Worth4, &Coins4, &Money4};
    }
}

// A price list shorter than two elements reads the missing ones as 0.
int DroneSpecs::price(const std::vector<int>& worth, int element) {
    return element < static_cast<int>(worth.size()) ? worth[static_cast<std::size_t>(element)] : 0;
}

void DroneSpecs::showBought(const Upgrade& u) {
    MenuShow::set(*u.maxed, true);
    MenuShow::set(*u.button, false);
    MenuShow::set(*u.prices, false);
    if (*u.bar)
        (*u.bar)->setFillAmount(1.0f);
}

void DroneSpecs::awake() {
    const std::string& n = name();
    // Marks this item as owned under its object name; buy refuses an item whose entry is not 1.
    if (FirstObject)
        Prefs::setInt(n, 1);
    bool beginner = Prefs::getInt(keys::MissionSelected) < 5;
    for (int k = 1; k <= 4; ++k) {
        Upgrade u = upgrade(k);
        float fill = Prefs::getFloat(keys::modelFillAmount(n, k));
        // Exact comparison works because buy stores exactly 1.0f. A value strictly between 0 and 1
        // matches neither branch and leaves the widgets as the scene set them.
        bool bought = fill == 1.0f;
        if (bought) {
            // The fill amount is the deciding record; the upgrade entry is written again from it.
            Prefs::setInt(keys::modelUpgrade(ModelPrefName, k, ModelNumber), 1);
            showBought(u);
        } else if (fill == 0.0f) {
            if (*u.coins)
                (*u.coins)->setText(std::to_string(price(*u.worth, 0)));
            if (*u.money)
                (*u.money)->setText(std::to_string(price(*u.worth, 1)));
            MenuShow::set(*u.button, true);
            MenuShow::set(*u.prices, true);
            MenuShow::set(*u.maxed, false);
        }
        // While the selected mission is below 5, upgrades 2 and 4 have their bought values in
        // effect without a purchase. Neither key contains the item's name, so the last value
        // written stands.
        if (k == 2)
            Prefs::setFloat(keys::FireRate, bought || beginner ? 0.5f : 1.0f);
        if (k == 4)
            Prefs::setFloat(keys::AmmoMult, bought || beginner ? 10.0f : 1.0f);
    }
    // The listener keeps a Ref and tests it before the call, where a bare this could dangle.
    Ref<DroneSpecs> self(this);
    for (int k = 1; k <= 4; ++k) {
        Ref<GameObject>& b = *upgrade(k).button;
        if (Button* button = b ? b->getComponent<Button>() : nullptr)
            button->onClick().addListener([self, k] {
                if (self)
                    self->buy(k);
            });
    }
}

void DroneSpecs::buy(int k) {
    const std::string& n = name();
    if (Prefs::getInt(n) != 1)
        return;
    Upgrade u = upgrade(k);
    // A list of {50} costs 50 coins and 0 money, since price reads the missing element as 0.
    int coinPrice = price(*u.worth, 0), moneyPrice = price(*u.worth, 1);
    int coins = Prefs::getInt(keys::Coins), money = Prefs::getInt(keys::Money);
    // Both balances must cover their price: at {50, 200}, a player with 60 coins and 150 money
    // gets the store panel and pays nothing.
    if (coins >= coinPrice && money >= moneyPrice) {
        if (k == 2)
            Prefs::setFloat(keys::FireRate, 0.5f);
        if (k == 4)
            Prefs::setFloat(keys::AmmoMult, 10.0f);
        Prefs::setInt(keys::modelUpgrade(ModelPrefName, k, ModelNumber), 1);
        Prefs::setFloat(keys::modelFillAmount(n, k), 1.0f);
        showBought(u);
        Prefs::setInt(keys::Coins, coins - coinPrice);
        Prefs::setInt(keys::Money, money - moneyPrice);
    } else {
        MenuShow::set(StoreMenu, true);
    }
    Log::info("Spec" + std::to_string(k));
}

void DroneSpecs::DoneLoadOut() {
    Prefs::setInt(keys::LoadOut, LoadOut);
}

} // namespace kv
