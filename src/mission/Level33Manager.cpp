/*
 * Offers the target missile at mission start and handles its purchase. start reads the stored
 * progress and shows either the fire control or the offer; the two buy operations differ in
 * currency and price and share one path through buy. MessileLock at 1 marks the missile as bought,
 * and both start and buy read it.
 */
#include "mission/Level33Manager.h"

#include "game/ProgressKeys.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(Level33Manager) {
    t.about(
        "target-missile unlock: offers the target missile for coins or money unless it is owned");
    KV_FIELD(StoreMenu, "the shop panel, shown when the player cannot pay");
    KV_FIELD(BuyTargetmessileMenu, "the target-missile offer");
    KV_FIELD(MessileBtn, "the target-missile fire control, shown once it is unlocked");
    KV_OP(BuyWithCoins);
    KV_OP(BuyWithMoney);
}

namespace {
// Drones past the fourth carry the target missile.
constexpr int kLastDroneWithout = 3;
constexpr int kCoinPrice = 10;
constexpr int kMoneyPrice = 10000;
} // namespace

void Level33Manager::start() {
    LevelScript::start();
    // Either condition is enough: DroneSelected 4 shows the control with nothing bought, while 3
    // still needs the purchase.
    if (Prefs::getInt(keys::DroneSelected) > kLastDroneWithout ||
        Prefs::getInt(keys::MessileLock) == 1) {
        if (GameObject* button = MessileBtn.get())
            button->setActive(true);
    } else {
        show(BuyTargetmessileMenu, true);
    }
}

void Level33Manager::BuyWithCoins() {
    buy(keys::Coins, kCoinPrice);
}

void Level33Manager::BuyWithMoney() {
    buy(keys::Money, kMoneyPrice);
}

void Level33Manager::buy(const char* currencyKey, int price) {
    // The offer stays reachable after a purchase; a second press must not charge again.
    if (Prefs::getInt(keys::MessileLock) == 1) {
        if (GameObject* button = MessileBtn.get())
            button->setActive(true);
        show(BuyTargetmessileMenu, false);
        return;
    }
    const int balance = Prefs::getInt(currencyKey);
    // A balance equal to the price is accepted: 10 coins buy the missile and leave 0.
    if (balance < price) {
        show(StoreMenu, true);
        return;
    }
    // Balance and unlock are stored before the display changes, so the purchase does not depend on
    // the button or panel being set.
    Prefs::setInt(currencyKey, balance - price);
    Prefs::setInt(keys::MessileLock, 1);
    if (GameObject* button = MessileBtn.get())
        button->setActive(true);
    show(BuyTargetmessileMenu, false);
}

void Level33Manager::show(const Ref<Menu>& panel, bool visible) {
    // An unset panel is passed over, so callers need no test of their own.
    if (Menu* menu = panel.get())
        menu->gameObject().setActive(visible);
}

void Level33Manager::addUnsetReferences(std::vector<std::string>& out) const {
    if (!StoreMenu)
        out.emplace_back("StoreMenu");
    if (!BuyTargetmessileMenu)
        out.emplace_back("BuyTargetmessileMenu");
    if (!MessileBtn)
        out.emplace_back("MessileBtn");
}

} // namespace kv
