/*
 * Shows and hides the mission panels and carries out the three ways of leaving the scene. Replay,
 * Next and Mainmenu go through leave(), which resets the mission flags and the clock, puts up the
 * loading panel and starts a routine. One real second later that routine calls loadlevel,
 * loadnextlevel or levelMenu by name, and the resulting scene load is kept in async1.
 */
#include "mission/gamplaymanager.h"

#include "game/ProgressKeys.h"
#include "mission/GameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"

namespace kv {

namespace {
void setShown(Menu* menu, bool shown) {
    if (menu)
        menu->gameObject().setActive(shown);
}
} // namespace

KV_REGISTER(gamplaymanager) {
    t.about("switches the mission panels and leaves the scene (replay, next mission, menu) one "
            "real second after a request");
    KV_FIELD(CurrentMenu, "the panel shown now");
    KV_FIELD(gamplaymenu, "the HUD panel");
    KV_FIELD(loadingmenu, "the loading panel shown while leaving");
    KV_FIELD(moreGamesFallback, "address opened by More Games when the remote settings give none");
    KV_OP(ShowMenu);
    KV_OP(Showothermenu);
    KV_OP(OtherMenu);
    KV_OP(OtherMenuopen);
    KV_OP(Resume);
    KV_OP(Replay);
    KV_OP(Next);
    KV_OP(Mainmenu);
    KV_OP(MoreApps);
    // These three names must match the strings that Replay, Next and Mainmenu hand to leave(),
    // since the delayed call finds its operation by name.
    KV_OP(loadlevel);
    KV_OP(loadnextlevel);
    KV_OP(levelMenu);
}

void gamplaymanager::start() {
    async1.reset();
    setShown(loadingmenu.get(), false);
    Time::setTimeScale(1.0f);
    // Passing CurrentMenu to itself hides the panel and shows it again, so the scene opens with it
    // up.
    ShowMenu(CurrentMenu.get());
}

void gamplaymanager::ShowMenu(Menu* menu) {
    if (!CurrentMenu)
        return;
    // Hiding comes first: when both are the same panel, as in start(), the reverse order would
    // leave it hidden. A null menu hides the current panel and empties CurrentMenu, after which
    // ShowMenu and Showothermenu return at once.
    setShown(CurrentMenu.get(), false);
    CurrentMenu = menu;
    setShown(menu, true);
}

void gamplaymanager::Showothermenu(Menu* menu) {
    if (!CurrentMenu)
        return;
    // The panel shown before stays up underneath, and a later ShowMenu hides this one instead of
    // it.
    CurrentMenu = menu;
    setShown(menu, true);
}

void gamplaymanager::OtherMenu(Menu* menu) {
    setShown(menu, false);
}
void gamplaymanager::OtherMenuopen(Menu* menu) {
    setShown(menu, true);
}

void gamplaymanager::Resume(Menu* current_menu) {
    setShown(gamplaymenu.get(), true);
    setShown(current_menu, false);
    // Full volume returns only when the stored Vol is 0; with another value the listener keeps its
    // level.
    if (Prefs::getInt(keys::Vol) == 0)
        AudioListener::setVolume(1.0f);
    GameManager::GamePaused = false;
    GameManager::PauseOnce = true;
    Time::setTimeScale(1.0f);
    GameManager::setVisionPanelButtonShown(true);
}

void gamplaymanager::leave(Menu* current_menu, bool restoreVolume, const char* change) {
    GameManager::LevelCleared = false;
    GameManager::GamePaused = false;
    Time::setTimeScale(1.0f);
    setShown(loadingmenu.get(), true);
    GameManager::setVisionPanelButtonShown(false);
    setShown(current_menu, false);
    if (restoreVolume && Prefs::getInt(keys::Vol) == 0)
        AudioListener::setVolume(1.0f);
    // The routine takes the name as a std::string, so it holds its own copy during the wait.
    startRoutine(callAfterRealSeconds(change, 1.0f));
}

// The back key may drop the game clock to a crawl after the request: the scene change waits
// one real second, not one game second.
Routine gamplaymanager::callAfterRealSeconds(std::string operation, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    call(operation);
}

void gamplaymanager::Replay(Menu* current_menu) {
    leave(current_menu, true, "loadlevel");
}
void gamplaymanager::Next(Menu* current_menu) {
    leave(current_menu, true, "loadnextlevel");
}
void gamplaymanager::Mainmenu(Menu* current_menu) {
    leave(current_menu, false, "levelMenu");
}

void gamplaymanager::MoreApps() {
    Application::openURL(moreGames.empty() ? moreGamesFallback : moreGames);
}

void gamplaymanager::loadlevel() {
    async1 = SceneManager::loadSceneAsync(SceneManager::activeScene().buildIndex);
}

void gamplaymanager::loadnextlevel() {
    // Missions follow one another by build index: from scene 4 this is 5.
    const int next = SceneManager::activeScene().buildIndex + 1;
    // The last mission has no scene after it: Next goes back to the menu instead of leaving
    // the loading panel up over a load that cannot start.
    if (const SceneLoader* loader = SceneLoader::current(); loader && !loader->list().at(next)) {
        levelMenu();
        return;
    }
    async1 = SceneManager::loadSceneAsync(next);
}

void gamplaymanager::levelMenu() {
    async1 = SceneManager::loadSceneAsync("Menu");
}

} // namespace kv
