/*
 * Opens the popup panel at start and leaves it to a stored flag, polled on each update, whether it
 * stays.
 */
#include "menus/PopupsScript.h"

#include "game/ProgressKeys.h"
#include "menus/MenuManger.h"
#include "menus/MenuShow.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Application.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(PopupsScript) {
    KV_FIELD(Popsuppanel);
    KV_FIELD(storeDetailsPage);
    KV_OP(DisablePopsuppanel);
    KV_OP(RateUs);
}

void PopupsScript::start() {
    MenuShow::set(Popsuppanel, true);
}

void PopupsScript::update() {
    if (Prefs::getInt(keys::Popsupmenu) > 0)
        MenuShow::set(Popsuppanel, false);
}

// Storing 0 means a dismissal is not remembered, so the panel is back at the next start.
void PopupsScript::DisablePopsuppanel() {
    Prefs::setInt(keys::Popsupmenu, 0);
    MenuShow::set(Popsuppanel, false);
}

// The panel is not hidden here; update does that once it sees the flag.
void PopupsScript::RateUs() {
    Prefs::setInt(keys::Popsupmenu, 1);
    Application::openURL(MenuManger::storePage(storeDetailsPage));
}

} // namespace kv
