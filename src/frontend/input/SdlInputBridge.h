#pragma once

#include "platform/input/KeyCode.h"

#include <cstdint>
#include <map>
#include <optional>

union SDL_Event;

namespace kv {

class InputSystem;

// Turns SDL events into the input model's injected events: the left mouse button is finger
// 0 (pressed, moved while held, released), real touches are fingers 1 and up, keys map to
// key codes (Escape and the phone's back key are Escape). Positions are in drawable pixels
// from the bottom-left, like the screen.
class SdlInputBridge {
public:
    // `windowWidth/Height` are SDL's window units, `drawable*` GL's pixels (they differ on
    // high-DPI screens).
    void setSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void handle(const SDL_Event& event, InputSystem& input);

    static std::optional<KeyCode> keyCode(std::int32_t sdlKey);

private:
    int fingerFor(std::int64_t touchFinger);

    float scaleX_ = 1, scaleY_ = 1;
    int drawableHeight_ = 720;
    int drawableWidth_ = 1280;
    bool mouseDown_ = false;
    std::map<std::int64_t, int> fingers_;
};

} // namespace kv
