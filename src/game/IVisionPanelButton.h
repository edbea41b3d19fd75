#pragma once

namespace kv {

class GameObject;

// The vision panel's open button, which the mission hides while paused or over. Implemented
// by the vision manager (`DroneVisionManager`, src/vision/): the object of its `openPanelButton`.
class IVisionPanelButton {
public:
    virtual ~IVisionPanelButton() = default;
    // Null when the button is unset.
    virtual GameObject* openPanelButtonObject() const = 0;
};

} // namespace kv
