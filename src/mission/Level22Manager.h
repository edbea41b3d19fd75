#pragma once

#include "mission/LevelScript.h"

namespace kv {

// Rescue mission: a friend reaching the script's trigger clears it 5 s later; `FriendNum`
// friendly losses fail it (checked every 0.2 s, with no off switch: 0 fails at once). The
// player's rig takes over from the intro camera 20 s into the mission.
class Level22Manager : public LevelScript {
    KV_COMPONENT(Level22Manager, LevelScript)

public:
    static constexpr unsigned kParts = Watch | TypingPanel | CompleteSound | FailSound;

    int FriendNum = 0;
    Ref<GameObject> Player;
    Ref<GameObject> cam;

    Level22Manager() : LevelScript(kParts) {}

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void CheckValues();
    void ActivatePlayer();

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;
};

} // namespace kv
