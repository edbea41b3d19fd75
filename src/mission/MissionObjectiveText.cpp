/*
 * Looks up the stored mission selection each frame and writes the matching placeholder, so a
 * change of selection shows on the next update without any event.
 */
#include "mission/MissionObjectiveText.h"

#include "game/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(MissionObjectiveText) {
    KV_FIELD(mytext);
}

const char* MissionObjectiveText::PlaceholderFor(int missionSelected) {
    static const char* const texts[] = {
        "Mission one Objective",   "Mission two Objective",    "Mission three Objective",
        "Mission four Objective",  "Mission five Objective",   "Mission six Objective",
        "Mission seven Objective", "Mission eight Objective",  "Mission nine Objective",
        "Mission ten Objective",   "Mission eleven Objective", "Mission twelve Objective"};
    // Missions count from 1 and the array from 0: 1 reads texts[0], 12 reads texts[11], and 0 or
    // 13 gives null. The limit 12 must match the array's length.
    return missionSelected >= 1 && missionSelected <= 12 ? texts[missionSelected - 1] : nullptr;
}

void MissionObjectiveText::start() {
    mytext = getComponent<Text>();
}

void MissionObjectiveText::update() {
    Text* t = mytext.get();
    const char* text = PlaceholderFor(Prefs::getInt(keys::MissionSelected));
    if (t && text)
        t->setText(text);
}

} // namespace kv
