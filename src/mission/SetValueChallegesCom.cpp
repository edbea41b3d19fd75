/*
 * Builds the "completed/total" text from the store whenever the component is enabled, started or
 * refreshed. Each run binds missing widgets, picks a mission index, and reads both numbers under
 * that index with a fallback to the unnumbered keys.
 */
#include "mission/SetValueChallegesCom.h"

#include "game/MissionScenes.h"
#include "game/ProgressKeys.h"
#include "mission/LevelResultUIUtility.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"

#include <climits>

namespace kv {

KV_REGISTER(SetValueChallegesCom) {
    KV_FIELD(myRichText);
    KV_FIELD(myText);
    KV_OP(RefreshChallenges);
    KV_OP(Challenges);
}

namespace {
const LevelResultUIUtility::Keywords kKeywords{
    "challenge", "mission", "complete", "objective", "task", "value", "count", "result", "fail"};
}

void SetValueChallegesCom::bind() {
    // Fields that are already set are kept; the keyword search only fills empty ones.
    if (!myRichText)
        myRichText = LevelResultUIUtility::FindRichTextFor(this, kKeywords);
    if (!myText)
        myText = LevelResultUIUtility::FindTextFor(this, kKeywords);
}

int SetValueChallegesCom::GetMissionIndex() {
    int current = Prefs::getInt(keys::CurrentMissionIndex, -1);
    int selected = Prefs::getInt(keys::MissionSelected, -1);
    int fromScene =
        std::max(0, MissionScenes::missionIndexOfScene(SceneManager::activeScene().buildIndex));
    // Stored challenge keys outweigh the order of preference: with current 4 lacking keys and
    // selected 2 having them, the result is 2. If no candidate has keys, it is 4. The scene's
    // index is clamped to 0 or more, so the result is never negative.
    for (int n : {current, selected, fromScene})
        if (n >= 0 && (Prefs::hasKey(keys::totalChallenges(n)) ||
                       Prefs::hasKey(keys::completedChallenges(n))))
            return n;
    if (current >= 0)
        return current;
    if (selected >= 0)
        return selected;
    return fromScene;
}

int SetValueChallegesCom::GetPrefInt(const std::string& numberedKey, const std::string& legacyKey) {
    // INT_MIN marks an absent key, so a stored 0 is returned as 0 and doesn't fall through to the
    // legacy key.
    int value = Prefs::getInt(numberedKey, INT_MIN);
    return value == INT_MIN ? Prefs::getInt(legacyKey, 0) : value;
}

void SetValueChallegesCom::Challenges() {
    bind();
    if (!myRichText && !myText)
        return;
    int n = GetMissionIndex();
    std::string text =
        std::to_string(GetPrefInt(keys::completedChallenges(n), keys::CompletedChallenges)) + "/" +
        std::to_string(GetPrefInt(keys::totalChallenges(n), keys::TotalChallenges));
    // When both widgets are bound, only the rich text is written.
    if (RichText* rich = myRichText.get())
        rich->setText(text);
    else if (Text* plain = myText.get())
        plain->setText(text);
}

} // namespace kv
