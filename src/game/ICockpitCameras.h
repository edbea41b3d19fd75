#pragma once

#include <vector>

namespace kv {

class GameObject;

// The cockpit cameras of the player's rig, registered with the camera switcher. Implemented by
// the target indicator (`Indicator`, src/combat/): the objects of its `CockpitCamera` array.
class ICockpitCameras {
public:
    virtual ~ICockpitCameras() = default;
    // Empty entries left out.
    virtual std::vector<GameObject*> cockpitCameras() const = 0;
};

} // namespace kv
