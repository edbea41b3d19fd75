/*
 * Runs the mission list: which missions are open, what each shows and which one is selected. The
 * mission table may replace the buttons' data in awake, which has to happen before onEnable uses
 * it to set locks, gauges and ticks and to select the stored mission. Selecting a mission fills
 * the shared panel and also writes its name, objective, challenge texts and total to the store,
 * where LevelArrangment_UI picks up the challenge entries. LevelsCleared and the completed counts
 * are only read here.
 */
#include "menus/LevelSelection.h"

#include "game/ProgressKeys.h"
#include "menus/MenuShow.h"
#include "menus/MissionTable.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"

#include <algorithm>

namespace kv {

KV_REGISTER(LevelSelection) {
    KV_FIELD(Buttons_Textures);
    KV_FIELD(Total_Chalenges);
    KV_FIELD(TotalChallengesObjects);
    KV_FIELD(Level_Name);
    KV_FIELD(Level_Objective);
    KV_FIELD(_Type_Text);
    KV_FIELD(StarsMain);
    KV_FIELD(TypeFillImage);
    KV_FIELD(useMissionTable);
    KV_OP(MissionSelected);
}

void LevelSelection::awake() {
    if (!useMissionTable)
        return;
    const MissionTable& table = MissionTable::current();
    for (std::size_t j = 0; j < Buttons_Textures.size(); ++j) {
        const MissionEntry* m = table.mission(static_cast<int>(j));
        // Stops at the first index the table lacks; the buttons from there on keep the scene's
        // data.
        if (!m)
            break;
        ButtonElements& e = Buttons_Textures[j];
        e.LevelName = m->name;
        e.MissionObjective = m->objective;
        e.TypeValue = m->typeValue;
        e.Type_Text = m->typeText;
        // Emptied first, so the scene's own challenges are not counted on top of the table's.
        e.TotalChellenges.clear();
        for (const MissionChallenge& c : m->challenges)
            e.TotalChellenges.push_back({c.description, c.money, c.coins});
    }
}

// "LevelsCleared" beyond the list (missions removed from the game) or below 0 (a hand edit)
// is read as the nearest mission that exists; the stored value is left as it is.
int LevelSelection::levelsCleared(const char* when) {
    int stored = Prefs::getInt(keys::LevelsCleared);
    int last = static_cast<int>(Buttons_Textures.size()) - 1;
    // With 10 buttons, a stored 12 reads as 9 and -1 as 0. The list must not be empty, because
    // clamp needs a low bound no higher than the high one; onEnable returns before calling this in
    // that case.
    int l = std::clamp(stored, 0, last);
    if (l != stored && when)
        Log::warning(std::string("[LevelSelection] LevelsCleared holds ") + std::to_string(stored) +
                     ", outside missions 0 .. " + std::to_string(last) + "; " + when +
                     " use mission " + std::to_string(l) + ".");
    return l;
}

// 2 of 3 done fills the gauge to about 0.67. A total of 0 gives 1 instead of a division by zero,
// and the set limits the warning to one per mission.
float LevelSelection::stars(int mission, int total, int done) {
    if (total > 0)
        return static_cast<float>(done) / static_cast<float>(total);
    if (warnedEmpty_.insert(mission).second)
        Log::warning("[LevelSelection] Mission " + std::to_string(mission) +
                     " has no challenges (" + keys::totalChallenges(mission) +
                     " = 0); its stars show full.");
    return 1.0f;
}

void LevelSelection::onEnable() {
    if (Buttons_Textures.empty()) {
        Log::error("[LevelSelection] Buttons_Textures array is empty — assign level buttons in the "
                   "Inspector.");
        return;
    }
    // Runs on the first enable only, since adding the listeners again would call MissionSelected
    // several times per click. The locks are decided at the same moment.
    if (!_listenersAdded) {
        _listenersAdded = true;
        int l = levelsCleared("locks");
        Ref<LevelSelection> self(this);
        for (std::size_t j = 0; j < Buttons_Textures.size(); ++j) {
            ButtonElements& e = Buttons_Textures[j];
            Button* button = e.myBtn ? e.myBtn->getComponent<Button>() : nullptr;
            if (!button)
                continue;
            int k = static_cast<int>(j);
            // LevelsCleared is also the index of the newest open mission: at 2, missions 0, 1 and
            // 2 get listeners, and 3 onwards show the lock and get none.
            if (k > l) {
                MenuShow::set(e.LockTexture, true);
            } else {
                MenuShow::set(e.LockTexture, false);
                button->onClick().addListener([self, k] {
                    if (self)
                        self->MissionSelected(k);
                });
            }
        }
    }
    int l = levelsCleared("star gauges");
    for (int j = 0; j <= l; ++j) {
        ButtonElements& e = Buttons_Textures[static_cast<std::size_t>(j)];
        int total = static_cast<int>(e.TotalChellenges.size());
        Prefs::setInt(keys::MissionSelected1, j);
        // UpdateChallenges compares its completed count with this entry, so it has to follow the
        // current challenge list.
        Prefs::setInt(keys::totalChallenges(j), total);
        int done = Prefs::getInt(keys::completedChallenges(j));
        if (e.StarsLevelBtn)
            e.StarsLevelBtn->setFillAmount(stars(j, total, done));
        // A mission without challenges has 0 of 0 done and so shows its tick.
        MenuShow::set(e.Tick, done >= total);
    }
    // Unlike LevelsCleared, the corrected selection is written back to the store.
    int m = std::clamp(Prefs::getInt(keys::MissionSelected), 0,
                       static_cast<int>(Buttons_Textures.size()) - 1);
    Prefs::setInt(keys::MissionSelected, m);
    for (ButtonElements& e : Buttons_Textures)
        MenuShow::set(e.GraphicsImage, false);
    MissionSelected(m);
}

void LevelSelection::MissionSelected(int k) {
    Prefs::setInt(keys::MissionSelected, k);
    for (std::size_t i = 0; i < Buttons_Textures.size(); ++i)
        if (static_cast<int>(i) != k)
            MenuShow::set(Buttons_Textures[i].GraphicsImage, false);
    // Guards the indexing below; by now the selection is stored and the other highlights are off.
    if (k < 0 || k >= static_cast<int>(Buttons_Textures.size()))
        return;
    ButtonElements& e = Buttons_Textures[static_cast<std::size_t>(k)];
    int total = static_cast<int>(e.TotalChellenges.size());
    int done = Prefs::getInt(keys::completedChallenges(k));
    Prefs::setString(keys::LevelName, e.LevelName);
    Prefs::setString(keys::LevelObjective, e.MissionObjective);
    Prefs::setInt(keys::totalChallenges(k), total);
    if (done >= total)
        MenuShow::set(e.Tick, true);
    // Rows past the total are hidden, so a mission with 2 challenges does not keep the third row
    // of the one shown before.
    for (std::size_t j = 0; j < TotalChallengesObjects.size(); ++j)
        MenuShow::set(TotalChallengesObjects[j], static_cast<int>(j) < total);
    for (int d = 0; d < total; ++d) {
        const Challenges& c = e.TotalChellenges[static_cast<std::size_t>(d)];
        // The panel may have fewer rows than the mission has challenges. The row is then null and
        // its texts are skipped, but the slot is still stored.
        const TotalChallenges* row = d < static_cast<int>(Total_Chalenges.size())
                                         ? &Total_Chalenges[static_cast<std::size_t>(d)]
                                         : nullptr;
        // Completion is a count, not a mark per challenge: with 2 of 3 done, slots 0 and 1 read
        // "Completed" and slot 2 shows its own text and rewards.
        if (d < done) {
            if (row && row->Challenge_Discription_Text)
                row->Challenge_Discription_Text->setText("Completed");
            Prefs::setString(keys::challengeSlot(d), "Completed");
        } else {
            if (row && row->Challenge_Discription_Text)
                row->Challenge_Discription_Text->setText(c.Challenge_Discription_String);
            Prefs::setString(keys::challengeSlot(d), c.Challenge_Discription_String);
            if (row && row->Challenge_Money_Text)
                row->Challenge_Money_Text->setText(std::to_string(c.Challenge_Money_String));
            if (row && row->Challenge_Coins_Text)
                row->Challenge_Coins_Text->setText(std::to_string(c.Challenge_Coins_String));
        }
    }
    if (Level_Name)
        Level_Name->setText(e.LevelName);
    if (Level_Objective)
        Level_Objective->setText(e.MissionObjective);
    MenuShow::set(e.GraphicsImage, true);
    if (TypeFillImage)
        TypeFillImage->setFillAmount(e.TypeValue);
    if (_Type_Text)
        _Type_Text->setText(e.Type_Text);
    // Computed once, so the mission's button and the main gauge show the same fill.
    float fill = stars(k, total, done);
    if (e.StarsLevelBtn)
        e.StarsLevelBtn->setFillAmount(fill);
    if (StarsMain)
        StarsMain->setFillAmount(fill);
}

} // namespace kv
