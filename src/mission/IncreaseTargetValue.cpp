/*
 * Sells the lock-limit upgrade for stored money: SpendMoney either opens the shop or writes the
 * new limit, takes the price and closes the offer.
 */
#include "mission/IncreaseTargetValue.h"

#include "game/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(IncreaseTargetValue) {
    t.about("buys the lock-limit upgrade (20 locks for 50000 money)");
    KV_FIELD(Store_Menu, "the shop panel, shown when the player cannot pay");
    KV_OP(SpendMoney);
}

void IncreaseTargetValue::SpendMoney() {
    const int money = Prefs::getInt(keys::Money);
    // The offer asks for more than the price: exactly the price opens the shop.
    if (money < kPrice + 1) {
        if (Store_Menu)
            Store_Menu->gameObject().setActive(true);
        else
            Log::error("[IncreaseTargetValue] No Store_Menu set on " + gameObject().name());
        // Nothing has been written yet, so a refused purchase leaves money and limit as they were.
        return;
    }
    Prefs::setInt(keys::TargetsValue, kLockLimit);
    // The guard above leaves at least 1 here: 50001 stored becomes 1.
    Prefs::setInt(keys::Money, money - kPrice);
    if (getComponent<Menu>())
        gameObject().setActive(false);
    else
        Log::error("[IncreaseTargetValue] No Menu panel on " + gameObject().name());
}

} // namespace kv
