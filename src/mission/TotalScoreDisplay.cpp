/*
 * Writes the stored total score into a Text each time the component is enabled or IncreaseScore is
 * raised. awake() looks the Text up, and the event connection lasts from onEnable() to
 * onDisable().
 */
#include "mission/TotalScoreDisplay.h"

#include "game/ProgressKeys.h"
#include "game/ScoreNotification.h"
#include "game/TextBinding.h"
#include "mission/LevelResultUIUtility.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(TotalScoreDisplay) {
    KV_FIELD(myText);
    KV_OP(RefreshScore);
}

void TotalScoreDisplay::bind() {
    if (myText)
        return;
    myText = TextBinding::ownOrAnyChild(*this);
    if (!myText)
        myText = LevelResultUIUtility::FindTextFor(this, {"score", "total", "result"});
}

void TotalScoreDisplay::write() {
    if (Text* t = myText.get())
        t->setText(std::to_string(Prefs::getInt(keys::TotalScore)));
}

void TotalScoreDisplay::onEnable() {
    scored_ = EventConnection<>(IncreaseScore, [this] { write(); });
    // Scores raised while the display was disabled went unheard, so the text catches up here.
    write();
}

void TotalScoreDisplay::onDisable() {
    scored_.disconnect();
}

void TotalScoreDisplay::RefreshScore() {
    bind();
    write();
}

} // namespace kv
