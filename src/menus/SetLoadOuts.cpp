/*
 * Each enabling reads the stored drone and shows that many slots from the first on: drone 0 gives
 * 2, drones 1 to 4 give 3, higher ones 4. A negative value leaves the slots as they are.
 */
#include "menus/SetLoadOuts.h"

#include "game/ProgressKeys.h"
#include "menus/MenuShow.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SetLoadOuts) {
    KV_FIELD(Loadout1);
    KV_FIELD(Loadout2);
    KV_FIELD(Loadout3);
    KV_FIELD(Loadout4);
}

void SetLoadOuts::onEnable() {
    int drone = Prefs::getInt(keys::DroneSelected);
    if (drone < 0)
        return;
    int slots = drone == 0 ? 2 : drone <= 4 ? 3 : 4;
    const Ref<GameObject>* all[] = {&Loadout1, &Loadout2, &Loadout3, &Loadout4};
    for (int i = 0; i < 4; ++i)
        MenuShow::set(*all[i], i < slots);
}

} // namespace kv
