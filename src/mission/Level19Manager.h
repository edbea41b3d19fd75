#pragma once

#include "mission/LevelScript.h"

#include <vector>

namespace kv {

// Mission objective: `HeliNum` helicopters down, checked every 0.2 s; a helicopter reaching the
// script's trigger fails the mission at once. The helicopters of `Helies` start looking at
// their targets 15 s into the mission.
class Level19Manager : public LevelScript {
    KV_COMPONENT(Level19Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanel | CompleteSound | FailSound;

    int HeliNum = 0;
    // The helicopters' enemy units.
    std::vector<Ref<Component>> Helies;

    Level19Manager() : LevelScript(kParts) {}

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void CheckValues();
    void Lookat();
    std::vector<KillNeed> killNeeds() const override;
    std::vector<const GameObject*> objectiveTargets() const override;

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;
};

} // namespace kv
