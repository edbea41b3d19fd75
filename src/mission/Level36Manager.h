#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: more than two tanks down; then the tower falls and the mission clears
// 10 s later, without a sound or a stop of the fighting.
class Level36Manager : public LevelScript {
    KV_COMPONENT(Level36Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch;

    // A plain scene object here, removed by the script.
    Ref<GameObject> Tower;
    // Shown when the tower falls, when set.
    Ref<GameObject> TowerEffect;

    Level36Manager() : LevelScript(kParts) {}

    void update() override;
    std::vector<KillNeed> killNeeds() const override;

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;
};

} // namespace kv
