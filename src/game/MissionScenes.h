#pragma once

namespace kv {

// Where missions sit in the scene list (content/scenes.json): start-up, loading and menu take
// positions 0 to 2, mission m is position m + 3, and practice ranges start at 1000, far after
// the last mission. Everything that turns one into the other asks here.
class MissionScenes {
public:
    static constexpr int kFirstMissionPosition = 3;
    static constexpr int kFirstPracticePosition = 1000;

    static constexpr int missionScenePosition(int mission) {
        return mission + kFirstMissionPosition;
    }
    // -1 for a scene that is no mission (start-up, menu, practice range).
    static constexpr int missionIndexOfScene(int position) {
        return position >= kFirstMissionPosition && position < kFirstPracticePosition
                   ? position - kFirstMissionPosition
                   : -1;
    }
};

} // namespace kv
