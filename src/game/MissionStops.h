#pragma once

namespace kv {

// The process-wide stop flags of the fighting that mission-ending code sets: the enemies'
// `StopAll` (`EnemyAI`), the rocket shooters' `stop` (`RPG_Shooter`), both in src/opponents/,
// and the drone glass's `once` (`GlassTexture`, src/combat/). Each owner installs its flag when
// its class registers; setting a flag nobody installed does nothing.
class MissionStops {
public:
    enum class Flag { EnemyStopAll, RocketShooterStop, GlassOnce, Count };

    static void install(Flag flag, bool* value) { slot(flag) = value; }
    static bool* installed(Flag flag) { return slot(flag); }
    static void set(Flag flag, bool value) {
        if (bool* target = slot(flag))
            *target = value;
    }

private:
    static bool*& slot(Flag flag) {
        static bool* slots[static_cast<int>(Flag::Count)] = {};
        return slots[static_cast<int>(flag)];
    }
};

} // namespace kv
