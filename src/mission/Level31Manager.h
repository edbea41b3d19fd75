#pragma once

#include "game/OneBomber_is_Dead.h"
#include "mission/LevelScript.h"
#include "platform/ui/Text.h"

namespace kv {

// The multi-bomber mission: the crowd check clears it; each bomber that dies with his zone
// empty starts a countdown that fails the mission when it shows 0.
class Level31Manager : public LevelScript {
    KV_COMPONENT(Level31Manager, LevelScript)

public:
    int Count = 10;
    Ref<Menu> StartTimerMenu;
    Ref<Text> Timer_Text;

    Level31Manager() : LevelScript(0) {}

    void start() override;
    void onDisable() override;
    void StartTimer();

protected:
    void addUnsetReferences(std::vector<std::string>& out) const override;

private:
    Routine countdown();

    EventConnection<> bomberDied_;
};

} // namespace kv
