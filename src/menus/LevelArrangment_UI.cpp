/*
 * Follows a mission's side challenges while it is played. On start it fixes the mission index,
 * loads the target for each enemy kind and fills the panel from the store; after that, each
 * UpdateChallenges call counts one destroyed enemy by its tag. A kind that reaches its target
 * completes the next open slot and pays the reward. The number of completed challenges is stored
 * per mission and outlasts the run, while the counts per kind begin again at 0 on start.
 */
#include "menus/LevelArrangment_UI.h"

#include "game/MissionValues.h"
#include "game/ProgressKeys.h"
#include "menus/MissionTable.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace kv {

KV_REGISTER(LevelArrangment_UI) {
    KV_FIELD(ChallengesMenu);
    KV_FIELD(Challenges);
    KV_FIELD(ChallengesText);
    KV_FIELD(Ch_Human_value);
    KV_FIELD(Ch_Tank_value);
    KV_FIELD(Ch_Heli_value);
    KV_FIELD(Ch_Jet_value);
    KV_FIELD(HumanRpg_value);
    KV_FIELD(Ch_Human_count);
    KV_FIELD(Ch_Tank_count);
    KV_FIELD(Ch_Heli_count);
    KV_FIELD(Ch_Jet_count);
    KV_FIELD(Ch_HumanRpg_count);
    KV_OP(UpdateChallenges);
}

// A slot outside the list is logged; an empty reference inside it is skipped silently.
void LevelArrangment_UI::setLabel(int slot, const std::string& text) {
    if (slot < 0 || slot >= static_cast<int>(ChallengesText.size())) {
        Log::warning("[LevelArrangment_UI] No label for challenge slot " + std::to_string(slot) +
                     " on " + gameObject().name());
        return;
    }
    if (Text* label = ChallengesText[static_cast<std::size_t>(slot)].get())
        label->setText(text);
}

// These names must match the tags in UpdateChallenges, so a new kind needs an entry in both. An
// unknown kind gives null, which takeTargets skips.
int* LevelArrangment_UI::targetFor(std::string_view kind) {
    if (kind == "Human")
        return &Ch_Human_value;
    if (kind == "EnemyRPG")
        return &HumanRpg_value;
    if (kind == "Tank")
        return &Ch_Tank_value;
    if (kind == "Heli")
        return &Ch_Heli_value;
    if (kind == "Jet")
        return &Ch_Jet_value;
    return nullptr;
}

void LevelArrangment_UI::takeTargets(int mission) {
    const MissionEntry* entry = MissionTable::current().mission(mission);
    if (!entry) {
        Log::warning("[LevelArrangment_UI] The mission played is " + std::to_string(mission) +
                     ", which is not a mission of " + MissionTable::kFile +
                     "; the scene's challenge targets stay");
        return;
    }
    // Cleared first, so a kind the mission does not list ends at 0 and has no challenge. If a kind
    // is listed twice, the later count stands.
    Ch_Human_value = Ch_Tank_value = Ch_Heli_value = Ch_Jet_value = HumanRpg_value = 0;
    for (const MissionChallenge& c : entry->challenges)
        if (int* target = targetFor(c.kind))
            *target = c.count;
}

void LevelArrangment_UI::start() {
    Ch_Human_count = Ch_Tank_count = Ch_Heli_count = Ch_Jet_count = Ch_HumanRpg_count = 0;
    if (Menu* panel = ChallengesMenu.get())
        panel->gameObject().setActive(true);
    else
        Log::error("[LevelArrangment_UI] No ChallengesMenu set on " + gameObject().name());

    // The mission being played, as its controller wrote it when the scene was made: the
    // selection moves on when the mission is cleared, and a replay or a kill after the clear
    // must still count for this mission.
    mission_ = Prefs::getInt(keys::CurrentMissionIndex, -1);
    // A negative index means no controller entry was found, so the selected mission is used.
    if (mission_ < 0)
        mission_ = Prefs::getInt(keys::MissionSelected);
    const int mission = mission_;
    takeTargets(mission);
    const int completed = Prefs::getInt(keys::completedChallenges(mission));
    // Every row is hidden here, and the loop at the end shows only the first total rows. With 1
    // completed, label 0 reads "Completed" and the later ones take the texts that the level
    // selection stored per slot.
    for (std::size_t i = 0; i < Challenges.size(); ++i) {
        if (GameObject* row = Challenges[i].get())
            row->setActive(false);
        const int slot = static_cast<int>(i);
        if (slot < static_cast<int>(ChallengesText.size()))
            setLabel(slot,
                     slot < completed ? "Completed" : Prefs::getString(keys::challengeSlot(slot)));
    }
    const std::string totalKey = keys::totalChallenges(mission);
    int total = Prefs::getInt(totalKey);
    // The cap keeps the last loop inside Challenges; the stored total is not changed.
    if (total > static_cast<int>(Challenges.size())) {
        Log::warning("[LevelArrangment_UI] " + totalKey + " is " + std::to_string(total) +
                     " but the panel has " + std::to_string(Challenges.size()) +
                     " rows; the extra challenges are not shown");
        total = static_cast<int>(Challenges.size());
    }
    for (int i = 0; i < total; ++i)
        if (GameObject* row = Challenges[static_cast<std::size_t>(i)].get())
            row->setActive(true);
}

void LevelArrangment_UI::UpdateChallenges(std::string ObjectTag) {
    // Before start has run, mission_ is still -1 and the selected mission is used.
    const int mission = mission_ >= 0 ? mission_ : Prefs::getInt(keys::MissionSelected);
    const std::string completedKey = keys::completedChallenges(mission);
    const int completed = Prefs::getInt(completedKey);
    // Once the mission's stored total is reached, kills are no longer counted either.
    if (ObjectTag.empty() || completed >= Prefs::getInt(keys::totalChallenges(mission)))
        return;
    struct Kind {
        const char* tag;
        int* count;
        int target;
    };
    // Counts are held by pointer so that the increment below reaches the member; targets are plain
    // copies.
    const Kind kinds[] = {{"Human", &Ch_Human_count, Ch_Human_value},
                          {"EnemyRPG", &Ch_HumanRpg_count, HumanRpg_value},
                          {"Tank", &Ch_Tank_count, Ch_Tank_value},
                          {"Heli", &Ch_Heli_count, Ch_Heli_value},
                          {"Jet", &Ch_Jet_count, Ch_Jet_value}};
    for (const Kind& kind : kinds) {
        if (ObjectTag != kind.tag)
            continue;
        // Equality, not at-least: each kind completes once per run.
        if (++*kind.count != kind.target || kind.target == 0)
            return;
        // With a target of 3, only the third kill gets here; the second and the fourth return
        // above.
        Prefs::setInt(keys::Money, Prefs::getInt(keys::Money) + kReward);
        MissionValues::LevelCash += kReward;
        // Slots count from 0, so the completed count is also the first open slot: with 1 done,
        // slot 1 is marked and 2 is stored. Slots fill in order of completion, whichever kind was
        // finished.
        setLabel(completed, "Completed");
        Prefs::setInt(completedKey, completed + 1);
        return;
    }
}

} // namespace kv
