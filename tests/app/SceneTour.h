#pragma once

#include "GameHost.h"
#include "platform/scene/SceneList.h"

#include <memory>
#include <string>
#include <vector>

namespace kv::test {

// Takes the tests that look at every screen of the game through a scene's panels: a game on
// a scratch data folder, each scene of the list loaded and settled, its panels listed and
// opened one at a time the way the game opens them.
class SceneTour {
public:
    SceneTour();
    ~SceneTour();

    GameHost& host() { return *host_; }
    // The scenes of the list, by position.
    static std::vector<SceneEntry> scenes();

    // Loads the scene and runs `seconds` of frames; false when it did not become active.
    bool load(int position, double seconds = 1.0);
    // Paths of the loaded scene's panels, active or not: every object with the Menu marker,
    // objects whose panel group is faded out, and inactive objects with controls that fill at
    // least a quarter of their canvas (popups, dialogs).
    std::vector<std::string> panels() const;
    // Opens the panel at `path` as the game does: one the scene's switcher lists through the
    // switcher's ShowMenu (hiding the panel it replaces), others by activating them and their
    // parents, and a faded group by pressing what opens it. False when there is no such
    // object, or nothing opens it.
    bool open(const std::string& path);
    // Presses and lifts a finger at the control's centre through the input (two frames).
    bool press(GameObject& control);
    static constexpr int kFinger = 7;

    // The loaded scene's object at that path (names from the root, "/" between), or null.
    static GameObject* objectAt(const std::string& path);

private:
    std::string dataDir_;
    std::unique_ptr<GameHost> host_;
};

} // namespace kv::test
