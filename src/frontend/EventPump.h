#pragma once

#include "frontend/input/SdlGamepad.h"
#include "frontend/input/SdlInputBridge.h"

#include <cstdint>
#include <functional>

namespace kv {

class InputSystem;
class Window;
class World;

// Drains SDL's event queue once a frame for the window: the close request, F11 for full
// screen, the window's focus and minimising (to every component's onApplicationFocus and
// onApplicationPause, once per change), and the mouse, touches, keys and game controllers
// into the world's input.
class EventPump {
public:
    EventPump(Window& window, World& world, InputSystem& input);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // False once the window was asked to close.
    bool poll();

    // Told of each change of focus (true: focused) and of minimising (true: in the
    // background) once the world has been told, so a session recording keeps them.
    std::function<void(bool focused)> onFocus;
    std::function<void(bool paused)> onPause;

private:
    void windowEvent(std::uint8_t event);

    Window& window_;
    World& world_;
    InputSystem& input_;
    SdlInputBridge bridge_;
    SdlGamepad gamepad_;
    bool focused_ = true;
    bool paused_ = false;
    std::uint64_t lastTicks_ = 0; // unit: ms
};

} // namespace kv
