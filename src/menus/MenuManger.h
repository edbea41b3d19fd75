#pragma once

#include "game/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneLoad.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

// The menu scene's controller: one panel at a time (the energy-refill panel first when the
// player has no energy left), sound and music switches, ad removal for game currency,
// clearing the saved data, and starting the selected mission.
class MenuManger : public Behaviour {
    KV_COMPONENT(MenuManger, Behaviour)

public:
    // The loading screen reads the load kept here; the menu itself never fills it.
    static inline std::shared_ptr<SceneLoad> async2;

    std::vector<Ref<Menu>> Menus;
    Ref<Menu> CurrentMenu;
    Ref<Menu> PreviousMenu;
    Ref<Menu> EnergyRefillMenu;
    Ref<Image> SoundImage;
    Ref<Image> MusicImg;
    Ref<GameObject> RemoveAds;
    Ref<GameObject> RemoveAdsPanel;
    Ref<GameObject> saveWarningPanel;
    Ref<GameObject> settingsgPanel;
    bool Energybool = false;
    bool Energybool1 = false;

    // Pages opened outside the game. An empty more-games fallback uses the deployment
    // setting (`services.json`); the rest come with the scene.
    std::string moreGamesFallback;
    std::string storeDetailsPage = "market://details?id=";
    std::string twitterPage = "https://twitter.com/korvessa";
    std::string facebookPage = "https://www.facebook.com/korvessa";

    static constexpr int kRemoveAdsCoins = 150;
    static constexpr int kRemoveAdsMoney = 10000;
    static constexpr float kMissionStartDelay = 5.0f; // seconds

    void awake() override;
    void start() override;
    void update() override;

    void ShowMenu(Menu* menu);
    void Showothermenu(Menu* menu);
    void othermenuopen(Menu* menu);
    void OtherMenu(Menu* othermenu);
    void LoadMenubyIndex(int index);
    void Remove_Ads();
    void Disable_RemoveAdsPanel();
    void ClearSaveOk();
    void StartMission();
    void LoadLevel();
    void Load_Level1();
    void level1load();
    void Sound();
    void Music();
    void Quit();
    void MoreApps();
    void RateUs();
    void Twitter();
    void Facebook();
    void Achievement();
    void LeaderBoard();

    // This app's page in the store: the details page followed by the package identifier.
    static std::string storePage(const std::string& detailsPage);
};

} // namespace kv
