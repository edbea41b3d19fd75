/*
 * Turns the stored mission into the level carousel's opening page and plays a sound as each glide
 * starts.
 */
#include "menus/ScrollSnapRect.h"

#include "game/ProgressKeys.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(ScrollSnapRect) {
    KV_FIELD(changeSound);
}

int ScrollSnapRect::pageOfMission(int mission) {
    if (mission < 0)
        return -1;
    // First mission of pages 1 .. 5.
    static constexpr int firsts[] = {5, 13, 21, 28, 35};
    // Counts the first missions reached: mission 20 passes 5 and 13, giving page 2; missions 0 to
    // 4 give page 0.
    int page = 0;
    for (int first : firsts)
        if (mission >= first)
            ++page;
    return page;
}

int ScrollSnapRect::storedStartPage() const {
    return pageOfMission(Prefs::getInt(keys::MissionSelected));
}

void ScrollSnapRect::onGlideStart() {
    if (changeSound)
        changeSound->play();
}

} // namespace kv
