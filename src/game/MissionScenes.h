#pragma once

namespace kv {

// Where the missions sit in the scene list: mission m is at position m + 3, after the
// start-up, loading and menu scenes; practice scenes start at 1000.
struct MissionScenes {
    static constexpr int kFirstPosition = 3;
    static constexpr int kPracticeFrom = 1000;

    static constexpr int positionOf(int mission) { return mission + kFirstPosition; }
    // The mission at a scene position, or -1 when the scene is no mission.
    static constexpr int missionAt(int position) {
        return position >= kFirstPosition && position < kPracticeFrom ? position - kFirstPosition
                                                                      : -1;
    }
};

} // namespace kv
