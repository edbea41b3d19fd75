#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Mission objective: the enemy weapon store destroyed, checked every 0.2 s; `FriendsNum`
// friendly losses (when not 0) fail it first.
class Level16Manager : public LevelScript {
    KV_COMPONENT(Level16Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanel | CompleteSound | FailSound;

    // The store's enemy unit.
    Ref<Component> WeaponStore;
    int FriendsNum = 0;

    Level16Manager() : LevelScript(kParts) {}

    void start() override;
    void CheckValues();
    std::vector<const GameObject*> objectiveTargets() const override;

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;
};

} // namespace kv
