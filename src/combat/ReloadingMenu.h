#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace kv {

class Image;

// The reloading panel: shown with the progress bar on every reload step, hidden when full.
class ReloadingMenu : public Behaviour {
    KV_COMPONENT(ReloadingMenu, Behaviour)

public:
    Ref<GameObject> Reloading_Menu;
    Ref<Image> Bar;

    void onEnable() override;
    void onDisable() override;
    void OpenReloadingMenu();
    void CloseReloadingMenu();

private:
    EventConnection<> opened_, closed_;
};

} // namespace kv
