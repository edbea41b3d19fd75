/*
 * Clears the stored total before calling write(), so the old total is already gone by then.
 */
#include "mission/SetTotalScoreText.h"

#include "game/ProgressKeys.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SetTotalScoreText) {}

void SetTotalScoreText::start() {
    Prefs::setInt(keys::TotalScore, 0);
    write();
}

} // namespace kv
