#include "menus/DroneSpecs.h"

#include "game/ProgressKeys.h"
#include "menus/MenuShow.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace kv {

KV_REGISTER(DroneSpecs) {
    t.field("Spec1Btn", &DroneSpecs::Spec1Btn);
    t.field("Spec2Btn", &DroneSpecs::Spec2Btn);
    t.field("Spec3Btn", &DroneSpecs::Spec3Btn);
    t.field("Spec4Btn", &DroneSpecs::Spec4Btn);
    t.field("Sp1TxtMaxed", &DroneSpecs::Sp1TxtMaxed);
    t.field("Sp2TxtMaxed", &DroneSpecs::Sp2TxtMaxed);
    t.field("Sp3TxtMaxed", &DroneSpecs::Sp3TxtMaxed);
    t.field("Sp4TxtMaxed", &DroneSpecs::Sp4TxtMaxed);
    t.field("CoinsMoney1", &DroneSpecs::CoinsMoney1);
    t.field("CoinsMoney2", &DroneSpecs::CoinsMoney2);
    t.field("CoinsMoney3", &DroneSpecs::CoinsMoney3);
    t.field("CoinsMoney4", &DroneSpecs::CoinsMoney4);
    t.field("Spec1Bar", &DroneSpecs::Spec1Bar);
    t.field("Spec2Bar", &DroneSpecs::Spec2Bar);
    t.field("Spec3Bar", &DroneSpecs::Spec3Bar);
    t.field("Spec4Bar", &DroneSpecs::Spec4Bar);
    t.field("Worth1", &DroneSpecs::Worth1);
    t.field("Worth2", &DroneSpecs::Worth2);
    t.field("Worth3", &DroneSpecs::Worth3);
    t.field("Worth4", &DroneSpecs::Worth4);
    t.field("Coins1", &DroneSpecs::Coins1);
    t.field("Coins2", &DroneSpecs::Coins2);
    t.field("Coins3", &DroneSpecs::Coins3);
    t.field("Coins4", &DroneSpecs::Coins4);
    t.field("Money1", &DroneSpecs::Money1);
    t.field("Money2", &DroneSpecs::Money2);
    t.field("Money3", &DroneSpecs::Money3);
    t.field("Money4", &DroneSpecs::Money4);
    t.field("LoadOut", &DroneSpecs::LoadOut);
    t.field("ModelWorthCash", &DroneSpecs::ModelWorthCash);
    t.field("ModelWorthCoin", &DroneSpecs::ModelWorthCoin);
    t.field("StoreMenu", &DroneSpecs::StoreMenu);
    t.field("FirstObject", &DroneSpecs::FirstObject);
    t.field("ModelNumber", &DroneSpecs::ModelNumber);
    t.field("ModelPrefName", &DroneSpecs::ModelPrefName);
    t.op("Spec1Function", &DroneSpecs::Spec1Function);
    t.op("Spec2Function", &DroneSpecs::Spec2Function);
    t.op("Spec3Function", &DroneSpecs::Spec3Function);
    t.op("Spec4Function", &DroneSpecs::Spec4Function);
    t.op("DoneLoadOut", &DroneSpecs::DoneLoadOut);
}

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
    if (FirstObject)
        Prefs::setInt(n, 1);
    bool beginner = Prefs::getInt(keys::MissionSelected) < 5;
    for (int k = 1; k <= 4; ++k) {
        Upgrade u = upgrade(k);
        float fill = Prefs::getFloat(keys::modelFillAmount(n, k));
        bool bought = fill == 1.0f;
        if (bought) {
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
        if (k == 2)
            Prefs::setFloat(keys::FireRate, bought || beginner ? 0.5f : 1.0f);
        if (k == 4)
            Prefs::setFloat(keys::AmmoMult, bought || beginner ? 10.0f : 1.0f);
    }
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
    int coinPrice = price(*u.worth, 0), moneyPrice = price(*u.worth, 1);
    int coins = Prefs::getInt(keys::Coins), money = Prefs::getInt(keys::Money);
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
