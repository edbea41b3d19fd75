/*
 * Turns the stored rank number into a title each time the base class refreshes its text.
 */
#include "mission/SetRankText.h"

#include "game/ProgressKeys.h"
#include "platform/store/Prefs.h"

namespace kv {

KV_REGISTER(SetRankText) {
    KV_FIELD(RankText);
}

const char* SetRankText::TitleFor(int rank) {
    static const char* const titles[] = {"Pilot Officer",   "Flying Officer", "Flight Lieutenant",
                                         "Squadron Leader", "Wing Commander", "Air Commodore"};
    // Rank 3 gives "Squadron Leader", while 6 and -1 both give "Air Chief Marshal". The limit 6
    // must match the array's length.
    return rank >= 0 && rank < 6 ? titles[rank] : "Air Chief Marshal";
}

std::string SetRankText::valueText() const {
    return TitleFor(Prefs::getInt(keys::Rank));
}

} // namespace kv
