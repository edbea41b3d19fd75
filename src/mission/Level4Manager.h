#pragma once

#include "mission/LevelScript.h"

namespace kv {

class ITargetLocks;

// Mission objective: more than four tanks and more than two soldiers down. The shoot control
// appears once the player holds exactly three locks.
class Level4Manager : public LevelScript {
    KV_COMPONENT(Level4Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanelTimer | CompleteSound | Offer;

    bool once2 = true;
    // The player's drone controller; its lock count is read through the target-lock seam.
    Ref<Component> P_Controler;
    Ref<GameObject> ShootBtn;

    Level4Manager() : LevelScript(kParts) {}

    void update() override;
    std::vector<KillNeed> killNeeds() const override;

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;

private:
    ITargetLocks* locks() const;
};

} // namespace kv
