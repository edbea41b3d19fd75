#pragma once

#include "menus/ButtonElements.h"
#include "menus/TotalChallenges.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <set>
#include <string>
#include <vector>

namespace kv {

// The level-selection panel: one button per mission, locked beyond the highest unlocked one;
// selecting a mission shows its details and writes what the mission scene reads.
class LevelSelection : public Behaviour {
    KV_COMPONENT(LevelSelection, Behaviour)

public:
    std::vector<ButtonElements> Buttons_Textures;
    std::vector<TotalChallenges> Total_Chalenges;
    std::vector<Ref<GameObject>> TotalChallengesObjects;
    Ref<Text> Level_Name;
    Ref<Text> Level_Objective;
    Ref<Text> _Type_Text;
    Ref<Image> StarsMain;
    Ref<Image> TypeFillImage;
    // When set, names, objectives, gauges and challenges come from the mission table of the
    // content folder, entry j for button j.
    bool useMissionTable = true;

    void awake() override;
    void onEnable() override;
    void MissionSelected(int k);

private:
    int levelsCleared(const char* when);
    // Completed share of a mission's challenges; a mission without any counts as done.
    float stars(int mission, int total, int done);

    bool _listenersAdded = false;
    std::set<int> warnedEmpty_;
};

} // namespace kv
