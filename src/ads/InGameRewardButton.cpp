#include "ads/InGameRewardButton.h"

#include "ads/Ads_Manager.h"
#include "game/MissionValues.h"
#include "game/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/services/ads/RewardRecovery.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

namespace kv {

KV_REGISTER(InGameRewardButton) {
    t.require<Button>();
    KV_OP(OnClick);
}

namespace {
void payIntoStore() {
    Prefs::setInt(keys::Coins, Prefs::getInt(keys::Coins) + InGameRewardButton::RewardCoins);
    Prefs::setInt(keys::Money, Prefs::getInt(keys::Money) + InGameRewardButton::RewardMoney);
    Prefs::save();
    Log::info("[InGameRewardButton] Reward granted: +" +
              std::to_string(InGameRewardButton::RewardCoins) + " Coins, +" +
              std::to_string(InGameRewardButton::RewardMoney) + " Money.");
}

// A video whose grant an earlier run did not live to pay was this button's: the game asks for
// rewarded videos nowhere else, so it is paid as the button pays.
[[maybe_unused]] const bool kRecoveredRewardsPaid = [] {
    RewardRecovery::setPayer([](const std::string&, int) { payIntoStore(); });
    return true;
}();
} // namespace

void InGameRewardButton::awake() {
    _button = gameObject().getComponent<Button>();
    if (Button* b = _button.get())
        b->onClick().addListener([this] { OnClick(); });
    else
        Log::warning("[InGameRewardButton] No Button component found on " + gameObject().name());
}

void InGameRewardButton::OnClick() {
    Ads_Manager* m = Ads_Manager::instance.get();
    if (!m)
        return;
    Ref<InGameRewardButton> self(this);
    m->ShowRewardedVideo([self] { grant(self); });
}

void InGameRewardButton::grant(const Ref<InGameRewardButton>& self) {
    payIntoStore();
    InGameRewardButton* button = self.get();
    if (!button || button->isDestroyPending())
        return; // the mission is over: its earnings were counted already
    MissionValues::LevelCoins += RewardCoins;
    MissionValues::LevelCash += RewardMoney;
    if (Button* b = button->_button.get())
        b->setInteractable(true);
}

} // namespace kv
