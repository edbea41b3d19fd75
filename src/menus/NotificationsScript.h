#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// The energy refill countdown (from the stored start time, so it runs on while the game is
// closed) and the free-coin reminder, each announced by a local notification.
class NotificationsScript : public Behaviour {
    KV_COMPONENT(NotificationsScript, Behaviour)

public:
    static constexpr const char* kTitle = "Korvessa";
    static constexpr int kFreeCoins = 5;

    std::vector<Ref<GameObject>> energyRefillTimer;
    std::string energyNotMsg = "Your energy is full again. Time to fly!";
    std::string coinNotMsg = "Free coins are waiting in the hangar.";
    std::string smallIconName;
    std::string largeIconName;
    int energyRefillTimeMinutes = 30;
    float goldCoinTimeHours = 4.0f;
    std::shared_ptr<Sprite> bigPicEnergy;
    std::shared_ptr<Sprite> bigPicCoin;
    Ref<GameObject> energyNotification;
    Ref<GameObject> coinNotification;

    void start() override;
    void update() override;

    void CheckEnergy();
    void CheckCoinNotification();
    void ShowEnergyNotification();
    void ShowCoinNotification();
    void CloseEnergyNotification();
    void CloseCoinNotification();

private:
    // Seconds since the time stored under `key`. A text that cannot be read, or a time after
    // now (the clock was set back), restarts the period now: the key is rewritten, one
    // warning names it, and the result is empty.
    std::optional<double> secondsSince(const char* key);
    void scheduleEnergy();
    void scheduleCoins();
    void showTimers(bool shown);
};

} // namespace kv
