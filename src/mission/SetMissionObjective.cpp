/*
 * Reads the stored objective a single time, so it must be in the store before start runs; without
 * a Text nothing is written.
 */
#include "mission/SetMissionObjective.h"

#include "game/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SetMissionObjective) {
    KV_FIELD(Mytext);
}

void SetMissionObjective::start() {
    Mytext = getComponent<Text>();
    if (Text* t = Mytext.get())
        t->setText(Prefs::getString(keys::LevelObjective));
}

} // namespace kv
