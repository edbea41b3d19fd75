#pragma once

#include "game/IChallengeTracker.h"
#include "game/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Text;

// The mission's side challenges: shows them on the challenge panel, counts destroyed enemies by
// kind and, when a kind reaches its target, marks the next slot completed and pays 100 money.
// Sits on the object "LevelUIarrangments", where the enemy units find it.
class LevelArrangment_UI : public Behaviour, public IChallengeTracker {
    KV_COMPONENT(LevelArrangment_UI, Behaviour)

public:
    static constexpr int kReward = 100;

    Ref<Menu> ChallengesMenu;
    std::vector<Ref<GameObject>> Challenges;
    std::vector<Ref<Text>> ChallengesText;
    // This mission's targets per kind; 0 means no challenge on that kind. At start they are
    // taken from the mission table (what the level selection shows), so the two never
    // disagree; a mission the table lacks keeps the scene's values.
    int Ch_Human_value = 0;
    int Ch_Tank_value = 0;
    int Ch_Heli_value = 0;
    int Ch_Jet_value = 0;
    int HumanRpg_value = 0;
    // Destroyed enemies per kind in this run.
    int Ch_Human_count = 0;
    int Ch_Tank_count = 0;
    int Ch_Heli_count = 0;
    int Ch_Jet_count = 0;
    int Ch_HumanRpg_count = 0;

    void start() override;
    void UpdateChallenges(std::string ObjectTag) override;

private:
    // The running mission's index, taken at start; -1 before.
    int mission_ = -1;

    int* targetFor(std::string_view kind);
    void takeTargets(int mission);
    void setLabel(int slot, const std::string& text);
};

} // namespace kv
