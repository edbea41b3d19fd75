#pragma once

namespace kv {

// Whether a friendly tank was destroyed in this mission: the escort's process-wide
// `StaticDestroyed` (`FreindTankAI`, src/opponents/), read by the level scripts (src/mission/).
// The tank installs its flag when its class registers; with none installed, none was lost.
class FriendTankLoss {
public:
    static void install(const bool* flag) { slot() = flag; }
    static const bool* installed() { return slot(); }
    static bool destroyed() {
        const bool* flag = slot();
        return flag && *flag;
    }

private:
    static const bool*& slot() {
        static const bool* flag = nullptr;
        return flag;
    }
};

} // namespace kv
