#pragma once

#include "platform/math/Vector2.h"

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace kv {

class InputSystem;

// SDL game controllers as the player's hands: the left stick drags a finger of its own from
// the screen centre (so it pans the drone as a drag would), A presses the selected button
// (Enter), B goes back (Escape), the shoulder buttons switch weapons (Q and E), the pad moves
// between buttons (arrows). Controllers plugged in while running are picked up.
class SdlGamepad {
public:
    // The finger the stick drags with: above real touches, below the test drivers'.
    static constexpr int kStickFinger = 50;
    // Stick deflection (0..1) below which it counts as let go.
    static constexpr float kDeadZone = 0.25f;
    // Finger speed at full deflection, in screen heights per second.
    static constexpr float kSpeed = 0.6f;

    SdlGamepad() = default;
    ~SdlGamepad();
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    void handle(const SDL_Event& event, InputSystem& input);
    // Once a frame after the events: moves the stick's finger by `seconds` of stick travel.
    void update(InputSystem& input, int screenWidth, int screenHeight, float seconds);

private:
    std::map<int, _SDL_GameController*> controllers_; // by joystick instance id
    Vector2 stick_;                                   // -1..1, y up
    bool fingerDown_ = false;
    Vector2 finger_;
};

} // namespace kv
