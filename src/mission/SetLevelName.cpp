/*
 * Copies the stored level name to the Text bound at start; a name stored later isn't picked up,
 * since nothing here repeats the read.
 */
#include "mission/SetLevelName.h"

#include "game/ProgressKeys.h"
#include "game/TextBinding.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SetLevelName) {
    KV_FIELD(myText);
}

void SetLevelName::start() {
    myText = TextBinding::ownOrChild(*this, "SetLevelName");
    if (Text* t = myText.get())
        t->setText(Prefs::getString(keys::LevelName));
}

} // namespace kv
