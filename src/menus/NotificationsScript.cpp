/*
 * Runs two clocks whose start times live in the store as text: one refills energy, the other hands
 * out free coins. Both are re-evaluated at start and then on each update, by comparing the stored
 * text with the device clock, so no running total is held in memory. EnergyTimerSet marks an
 * energy countdown in progress and EnergyInitialTime is written and cleared together with it. Each
 * period has a matching local notification, which is cancelled and scheduled anew whenever its
 * period restarts.
 */
#include "menus/NotificationsScript.h"

#include "game/ProgressKeys.h"
#include "menus/LocalNotificationManager.h"
#include "menus/MenuShow.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/device/DateTimeText.h"
#include "platform/device/DeviceClock.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace kv {

KV_REGISTER(NotificationsScript) {
    KV_FIELD(energyRefillTimer);
    KV_FIELD(energyNotMsg);
    KV_FIELD(coinNotMsg);
    KV_FIELD(smallIconName);
    KV_FIELD(largeIconName);
    KV_FIELD(energyRefillTimeMinutes);
    KV_FIELD(goldCoinTimeHours);
    KV_FIELD(bigPicEnergy);
    KV_FIELD(bigPicCoin);
    KV_FIELD(energyNotification);
    KV_FIELD(coinNotification);
    KV_OP(CheckEnergy);
    KV_OP(CheckCoinNotification);
    KV_OP(ShowEnergyNotification);
    KV_OP(ShowCoinNotification);
    KV_OP(CloseEnergyNotification);
    KV_OP(CloseCoinNotification);
}

namespace {
std::string nowText() {
    return DateTimeText::format(DeviceClock::localNow());
}
std::string pictureName(const std::shared_ptr<Sprite>& s) {
    return s ? s->name : std::string();
}
} // namespace

void NotificationsScript::start() {
    CheckEnergy();
    CheckCoinNotification();
}

void NotificationsScript::showTimers(bool shown) {
    for (const auto& display : energyRefillTimer)
        MenuShow::set(display, shown);
}

// The delay is in seconds, so 30 minutes become 1800. It covers a full period, which is right only
// when the period begins now.
void NotificationsScript::scheduleEnergy() {
    LocalNotificationManager::ScheduleLocalNotification(
        kTitle, energyNotMsg, energyRefillTimeMinutes * 60, smallIconName, largeIconName, "",
        pictureName(bigPicEnergy), true);
}

void NotificationsScript::scheduleCoins() {
    LocalNotificationManager::ScheduleLocalNotification(
        kTitle, coinNotMsg, static_cast<int>(goldCoinTimeHours * 3600.0f), smallIconName,
        largeIconName, "", pictureName(bigPicCoin), true);
}

// Starts or ends the countdown according to the stored energy. The flag makes both halves one-time
// steps: repeated calls at zero energy neither move the start time nor schedule a second reminder,
// and the timers alone are shown or hidden again.
void NotificationsScript::CheckEnergy() {
    if (Prefs::getFloat(keys::Energy) <= 0.0f) {
        showTimers(true);
        if (Prefs::getInt(keys::EnergyTimerSet) != 1) {
            Prefs::setInt(keys::EnergyTimerSet, 1);
            Prefs::setString(keys::EnergyInitialTime, nowText());
            scheduleEnergy();
        }
    } else {
        showTimers(false);
        if (Prefs::getInt(keys::EnergyTimerSet) == 1) {
            Prefs::setInt(keys::EnergyTimerSet, 0);
            Prefs::setString(keys::EnergyInitialTime, "");
            LocalNotificationManager::CancelLocalNotification(energyNotMsg);
        }
    }
}

std::optional<double> NotificationsScript::secondsSince(const char* key) {
    std::string stored = Prefs::getString(key);
    DateTimeText::Read read = DateTimeText::parse(stored, key);
    // The clock is read once, so the test and the result use the same instant. A difference of
    // exactly zero counts as valid.
    DateTime now = DeviceClock::localNow();
    if (read && now.secondsSince(*read.value) >= 0.0)
        return now.secondsSince(*read.value);
    Log::warning("[NotificationsScript] " +
                 (read ? std::string(key) + " lies after the current time (the clock was set back)"
                       : read.error) +
                 "; the period starts again now.");
    Prefs::setString(key, nowText());
    return std::nullopt;
}

// The first call only opens a period, without a gift. After that a gift falls due once the period
// has passed.
void NotificationsScript::CheckCoinNotification() {
    if (Prefs::getString(keys::CoinInitialTime).empty()) {
        Prefs::setString(keys::CoinInitialTime, nowText());
        scheduleCoins();
        return;
    }
    std::optional<double> since = secondsSince(keys::CoinInitialTime);
    // secondsSince has already rewritten the start time, so only the reminder has to be moved to
    // match it.
    if (!since) {
        LocalNotificationManager::CancelLocalNotification(coinNotMsg);
        scheduleCoins();
        return;
    }
    // Elapsed time is cut to whole seconds before the comparison. With 4 hours the period is
    // 14400, so 14399.9 counts as 14399 and is not yet due.
    double period = static_cast<double>(goldCoinTimeHours) * 3600.0;
    if (static_cast<double>(static_cast<long long>(*since)) < period)
        return;
    // The new period starts now and not at the old due time, so nine hours away with a four-hour
    // period bring one gift, not two.
    Prefs::setString(keys::CoinInitialTime, nowText());
    ShowCoinNotification();
    // The notification is cancelled by its message, which the next one shares, so the cancel has
    // to come before the scheduling.
    LocalNotificationManager::CancelLocalNotification(coinNotMsg);
    scheduleCoins();
}

// Energy is set to full first because CheckEnergy then takes its refilled branch, which hides the
// timers, clears the flag and start time and cancels the reminder.
void NotificationsScript::ShowEnergyNotification() {
    Prefs::setFloat(keys::Energy, 1.0f);
    CheckEnergy();
    MenuShow::set(energyNotification, true);
}

void NotificationsScript::ShowCoinNotification() {
    Prefs::setInt(keys::Coins, Prefs::getInt(keys::Coins) + kFreeCoins);
    MenuShow::set(coinNotification, true);
}

void NotificationsScript::CloseEnergyNotification() {
    MenuShow::set(energyNotification, false);
}

void NotificationsScript::CloseCoinNotification() {
    MenuShow::set(coinNotification, false);
}

void NotificationsScript::update() {
    CheckCoinNotification();
    if (Input::getKeyUp(KeyCode::Escape))
        Application::quit();
    if (Prefs::getInt(keys::EnergyTimerSet) != 1)
        return;
    // Energy filled by other means ends the countdown here, without the refill panel.
    if (Prefs::getFloat(keys::Energy) >= 1.0f)
        CheckEnergy();
    // CheckEnergy may just have cleared the start time. Going on would hand that empty text to
    // secondsSince, which could open a new period.
    if (Prefs::getString(keys::EnergyInitialTime).empty())
        return;
    double full = energyRefillTimeMinutes * 60.0;
    std::optional<double> since = secondsSince(keys::EnergyInitialTime);
    if (!since) {
        // The countdown starts again from now, and so does its reminder.
        LocalNotificationManager::CancelLocalNotification(energyNotMsg);
        scheduleEnergy();
        since = 0.0;
    }
    double remaining = full - *since;
    if (remaining <= 0.0) {
        ShowEnergyNotification();
        remaining = 0.0;
    }
    // With 1800 seconds in full and 95.5 elapsed, 1704.5 remain, shown as 28:24. Fractions are
    // dropped, and minutes run past 59 since there is no hour part.
    long long minutes = static_cast<long long>(remaining / 60.0);
    long long seconds = static_cast<long long>(std::fmod(remaining, 60.0));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    for (const auto& display : energyRefillTimer)
        if (Text* label = display ? display->getComponentInChildren<Text>() : nullptr)
            label->setText(text);
}

} // namespace kv
