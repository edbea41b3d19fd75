#pragma once

#include "game/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/scene/SceneLoad.h"

#include <memory>
#include <string>

namespace kv {

// Switches the panels of a mission scene and leaves the scene (replay, next, menu).
class gamplaymanager : public Behaviour {
    KV_COMPONENT(gamplaymanager, Behaviour)

public:
    // The scene load started last; shared by every switcher.
    KV_RUN_VALUE(std::shared_ptr<SceneLoad>, async1, nullptr);

    Ref<Menu> CurrentMenu;
    Ref<Menu> gamplaymenu;
    Ref<Menu> loadingmenu;
    // Opened by MoreApps when the remote settings delivered no address.
    std::string moreGamesFallback = "https://korvessa.example/more-games";

    void start() override;

    void ShowMenu(Menu* menu);
    void Showothermenu(Menu* menu);
    void OtherMenu(Menu* menu);
    void OtherMenuopen(Menu* menu);
    void Resume(Menu* current_menu);
    void Replay(Menu* current_menu);
    void Next(Menu* current_menu);
    void Mainmenu(Menu* current_menu);
    void MoreApps();

    // The delayed scene changes, called by name one real second after the request.
    void loadlevel();
    void loadnextlevel();
    void levelMenu();

    // The more-games address from remote settings; empty when none arrived.
    KV_RUN_VALUE(std::string, moreGames, "");

private:
    void leave(Menu* current_menu, bool restoreVolume, const char* change);
    Routine callAfterRealSeconds(std::string operation, float seconds);
};

} // namespace kv
