/*
 * Listens for IncreaseScore from start until it is disabled, and reads the score from the store
 * when the event arrives, so the score must be stored before the event is raised.
 */
#include "mission/SetScoreText.h"

#include "game/ProgressKeys.h"
#include "game/ScoreNotification.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SetScoreText) {
    KV_FIELD(myText);
}

void SetScoreText::start() {
    myText = getComponent<Text>();
    scored_ = EventConnection<>(IncreaseScore, [this] {
        if (Text* t = myText.get())
            t->setText("+" + std::to_string(Prefs::getInt(keys::Score)));
    });
}

void SetScoreText::onDisable() {
    scored_.disconnect();
}

} // namespace kv
