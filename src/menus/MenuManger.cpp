/*
 * Runs the menu scene: switches panels, toggles sound and music, sells ad removal, wipes the save
 * and starts missions. On load it settles first-run values and picks the opening panel, which is
 * then shown at start. The button operations mostly write saved preferences, and the per-frame
 * update reads them back to refresh the widgets, so the two sides meet in the stored keys.
 * CurrentMenu is the other shared state: it decides which panel the next switch hides and which
 * one returns when a mission cannot be loaded.
 */
#include "menus/MenuManger.h"

#include "game/IMenuAds.h"
#include "game/IRemoteAddresses.h"
#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "game/Seams.h"
#include "menus/GPSScript.h"
#include "menus/LocalNotificationManager.h"
#include "menus/MenuShow.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ServiceSettings.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(MenuManger) {
    KV_FIELD(Menus);
    KV_FIELD(CurrentMenu);
    KV_FIELD(PreviousMenu);
    KV_FIELD(EnergyRefillMenu);
    KV_FIELD(SoundImage);
    KV_FIELD(MusicImg);
    KV_FIELD(RemoveAds);
    KV_FIELD(RemoveAdsPanel);
    KV_FIELD(saveWarningPanel);
    KV_FIELD(settingsgPanel);
    KV_FIELD(moreGamesFallback);
    KV_FIELD(storeDetailsPage);
    KV_FIELD(twitterPage);
    KV_FIELD(facebookPage);
    KV_OP(ShowMenu);
    KV_OP(Showothermenu);
    KV_OP(othermenuopen);
    KV_OP(OtherMenu);
    KV_OP(LoadMenubyIndex);
    KV_OP(Remove_Ads);
    KV_OP(Disable_RemoveAdsPanel);
    KV_OP(ClearSaveOk);
    KV_OP(StartMission);
    KV_OP(LoadLevel);
    KV_OP(Load_Level1);
    KV_OP(level1load);
    KV_OP(Sound);
    KV_OP(Music);
    KV_OP(Quit);
    KV_OP(MoreApps);
    KV_OP(RateUs);
    KV_OP(Twitter);
    KV_OP(Facebook);
    KV_OP(Achievement);
    KV_OP(LeaderBoard);
}

void MenuManger::awake() {
    Log::info("[MenuManger] Scene loaded: " +
              std::to_string(SceneManager::activeScene().buildIndex));
    // The flag records that the starting energy was granted once. An energy of 0 alone cannot tell
    // a new player from one who has used it up, so without the flag a drained player would be
    // refilled at each visit to the menu.
    if (Prefs::getInt(keys::EnergysetFirst) == 0) {
        Prefs::setFloat(keys::Energy, 1.0f);
        Prefs::setInt(keys::EnergysetFirst, 1);
    }
    // Menus[1] is the normal opening panel, hence the need for two entries.
    if (Menus.size() < 2 || !Menus[1]) {
        Log::error("[MenuManger] Menus array is not set or has fewer than 2 entries. Check the "
                   "Inspector.");
        return;
    }
    // Infinite energy overrides an empty store: energy 0 with the flag at 0 opens the refill
    // panel, while energy 0 with the flag at 1 opens Menus[1].
    bool empty = Prefs::getFloat(keys::Energy) <= 0.0f && Prefs::getInt(keys::InfiniteEnergy) == 0;
    CurrentMenu = empty ? EnergyRefillMenu : Menus[1];
    // A stored 0 counts as not set yet and becomes 1; other values are kept.
    if (Prefs::getFloat(keys::FireRate) == 0.0f)
        Prefs::setFloat(keys::FireRate, 1.0f);
    if (Prefs::getFloat(keys::AmmoMult) == 0.0f)
        Prefs::setFloat(keys::AmmoMult, 1.0f);
}

void MenuManger::start() {
    Energybool = true;
    Energybool1 = true;
    MenuShow::set(RemoveAdsPanel, false);
    Time::setTimeScale(1.0f);
    // ShowMenu hides CurrentMenu and then shows its argument, so passing the current panel itself
    // ends with it shown.
    ShowMenu(CurrentMenu.get());
}

void MenuManger::update() {
    MenuShow::set(RemoveAds, Prefs::getInt(keys::RemoveAds) <= 0);
    if (SoundImage) {
        int vol = Prefs::getInt(keys::Vol);
        // The stored value is 0 for audible and 1 for muted. Audible gives full opacity and volume
        // 1, muted gives opacity 0.4 and volume 0, and other values leave both alone.
        if (vol == 0 || vol == 1) {
            SoundImage->setColor({1.0f, 1.0f, 1.0f, vol == 0 ? 1.0f : 0.4f});
            AudioListener::setVolume(vol == 0 ? 1.0f : 0.0f);
        }
    }
    if (MusicImg) {
        int music = Prefs::getInt(keys::Music);
        if (music == 0 || music == 1)
            MusicImg->setColor({1.0f, 1.0f, 1.0f, music == 0 ? 1.0f : 0.4f});
    }
}

// Replaces the current panel. Hiding comes before showing, since both may be the same panel. A
// null menu hides the current one and leaves none, after which further calls return at once.
void MenuManger::ShowMenu(Menu* menu) {
    if (!CurrentMenu)
        return;
    MenuShow::set(CurrentMenu.get(), false);
    CurrentMenu = menu;
    MenuShow::set(menu, true);
}

// Lays a panel over the current one, which stays visible. CurrentMenu moves to the new panel, so
// the next ShowMenu hides that one and not the panel beneath it.
void MenuManger::Showothermenu(Menu* menu) {
    if (!CurrentMenu)
        return;
    CurrentMenu = menu;
    MenuShow::set(menu, true);
}

// Shows a panel without making it current, so ShowMenu does not track it; OtherMenu can hide it
// again.
void MenuManger::othermenuopen(Menu* menu) {
    MenuShow::set(menu, true);
}

void MenuManger::OtherMenu(Menu* othermenu) {
    MenuShow::set(othermenu, false);
}

// An index outside the list hides every listed panel and shows none. CurrentMenu is not changed
// here.
void MenuManger::LoadMenubyIndex(int index) {
    // Hide first, so the chosen panel ends up shown even when it is listed twice.
    for (std::size_t i = 0; i < Menus.size(); ++i)
        if (static_cast<int>(i) != index)
            MenuShow::set(Menus[i], false);
    if (index >= 0 && index < static_cast<int>(Menus.size()))
        MenuShow::set(Menus[static_cast<std::size_t>(index)], true);
}

void MenuManger::Remove_Ads() {
    int coins = Prefs::getInt(keys::Coins);
    int money = Prefs::getInt(keys::Money);
    // Both prices must be met. 200 coins and 9000 money fall short on money, so nothing is
    // deducted; 200 coins and 12000 money leave 50 and 2000.
    if (coins < kRemoveAdsCoins || money < kRemoveAdsMoney) {
        MenuShow::set(RemoveAdsPanel, true);
        Prefs::setInt(keys::RemoveAds, 0);
        return;
    }
    Prefs::setInt(keys::RemoveAds, 1);
    Prefs::setInt(keys::Coins, coins - kRemoveAdsCoins);
    Prefs::setInt(keys::Money, money - kRemoveAdsMoney);
    if (IMenuAds* ads = Seams::find<IMenuAds>())
        ads->RemoveAllAds();
}

void MenuManger::Disable_RemoveAdsPanel() {
    MenuShow::set(RemoveAdsPanel, false);
}

void MenuManger::ClearSaveOk() {
    // This also removes the first-energy flag, so awake in the reloaded scene grants the starting
    // energy again.
    Prefs::deleteAll();
    // The reminders belong to the wiped progress; the reloaded scene schedules fresh ones.
    LocalNotificationManager::CancelAllLocalNotifications();
    SceneManager::loadScene(SceneManager::activeScene().buildIndex);
    MenuShow::set(saveWarningPanel, false);
    MenuShow::set(settingsgPanel, false);
}

void MenuManger::StartMission() {
    // The mission is read when the delay has passed, so the selection stored at that moment is the
    // one that loads.
    invoke(&MenuManger::LoadLevel, kMissionStartDelay);
}

void MenuManger::LoadLevel() {
    int mission = Prefs::getInt(keys::MissionSelected);
    int position = MissionScenes::missionScenePosition(mission);
    SceneLoader* loader = SceneLoader::current();
    // With no loader there is no scene list to check, and the load is tried directly.
    if (loader && !loader->list().at(position)) {
        // A mission of the table whose scene is not built yet: back to the panel the player
        // started from instead of a loading screen that never ends.
        Log::error("[MenuManger] MissionSelected is " + std::to_string(mission) +
                   ", but the scene list has no scene at position " + std::to_string(position) +
                   "; the menu stays.");
        for (const Ref<Menu>& m : Menus)
            MenuShow::set(m, m == CurrentMenu);
        return;
    }
    SceneManager::loadScene(position);
}

void MenuManger::Load_Level1() {
    invoke(&MenuManger::level1load, 3.0f);
}

// The press of the first-level button lands here three seconds later: the first mission.
void MenuManger::level1load() {
    SceneManager::loadScene(3);
}

// Flips the stored value and sets the volume at once, without waiting for update. The icon's
// opacity follows there, from the same key.
void MenuManger::Sound() {
    int vol = Prefs::getInt(keys::Vol);
    if (vol == 0) {
        Prefs::setInt(keys::Vol, 1);
        AudioListener::setVolume(0.0f);
    } else if (vol == 1) {
        Prefs::setInt(keys::Vol, 0);
        AudioListener::setVolume(1.0f);
    }
}

void MenuManger::Music() {
    int music = Prefs::getInt(keys::Music);
    // 1 - music swaps 0 and 1. The guard keeps other values as they are; a stored 5 would
    // otherwise become -4.
    if (music == 0 || music == 1)
        Prefs::setInt(keys::Music, 1 - music);
}

void MenuManger::Quit() {
    Application::quit();
}

void MenuManger::MoreApps() {
    const IRemoteAddresses* remote = Seams::find<IRemoteAddresses>();
    // A fetch without the key leaves the remote address empty: no address, like none fetched.
    const std::string* address = remote ? remote->moreGamesAddress() : nullptr;
    // The fetched address comes first, then the scene's fallback, then the service settings.
    if (address && !address->empty())
        Application::openURL(*address);
    else
        Application::openURL(moreGamesFallback.empty() ? ServiceSettings::current().moreGames
                                                       : moreGamesFallback);
}

std::string MenuManger::storePage(const std::string& detailsPage) {
    return detailsPage + Application::identifier();
}

void MenuManger::RateUs() {
    Application::openURL(storePage(storeDetailsPage));
}

void MenuManger::Twitter() {
    Application::openURL(twitterPage);
}

void MenuManger::Facebook() {
    Application::openURL(facebookPage);
}

void MenuManger::Achievement() {
    GPSScript::ShowAchievementUI();
}

void MenuManger::LeaderBoard() {
    GPSScript::ShowLeaderboardUI();
}

} // namespace kv
