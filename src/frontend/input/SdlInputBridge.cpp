/*
 * Feeds SDL mouse, touch, key and focus events into the input system. Mouse and touch positions
 * arrive in different units, and both are turned into drawable pixels with y growing upwards,
 * using the sizes last given to setSizes(). The mouse is tracked by a flag and touches by a map
 * from SDL's finger ids to small ids, so that a move or release is only passed on for a finger
 * known to be down.
 */
#include "frontend/input/SdlInputBridge.h"

#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace kv {

void SdlInputBridge::setSizes(int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight) {
    // A 1280 wide window with 2560 drawable pixels gives a scale of 2. The lower bound of 1 avoids
    // dividing by zero.
    scaleX_ = static_cast<float>(drawableWidth) / static_cast<float>(std::max(1, windowWidth));
    scaleY_ = static_cast<float>(drawableHeight) / static_cast<float>(std::max(1, windowHeight));
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

// Gives a touch its small id, making one on first sight and keeping it until the finger-up event
// erases the entry. With ids 1 and 2 in use, lifting 1 lets the next new touch take 1 again.
int SdlInputBridge::fingerFor(std::int64_t touchFinger) {
    auto it = fingers_.find(touchFinger);
    if (it != fingers_.end())
        return it->second;
    // The lowest id not in use, above the mouse's 0.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; }))
        ++id;
    fingers_[touchFinger] = id;
    return id;
}

void SdlInputBridge::handle(const SDL_Event& e, InputSystem& input) {
    // Window units, y down: at scale 1 and height 720, a mouse y of 700 becomes 20.
    auto mouseAt = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * scaleX_,
                       static_cast<float>(drawableHeight_) - static_cast<float>(y) * scaleY_};
    };
    // SDL reports touches as fractions of the window from 0 to 1, so they scale by the drawable
    // size directly: y 0.25 of 720 becomes 540.
    auto touchAt = [&](float x, float y) {
        return Vector2{x * static_cast<float>(drawableWidth_),
                       (1.0f - y) * static_cast<float>(drawableHeight_)};
    };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as made-up mouse events; the finger events carry them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            break;
        mouseDown_ = true;
        input.pressFinger(0, mouseAt(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
            !mouseDown_)
            break;
        // A button-up gets here only after a forwarded press; one that follows a focus loss was
        // stopped by the flag above.
        mouseDown_ = false;
        input.releaseFinger(0);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        // Set whether or not the button is held, so the pointer is followed between presses too.
        input.setPointerPosition(mouseAt(e.motion.x, e.motion.y));
        if (mouseDown_)
            input.moveFinger(0, mouseAt(e.motion.x, e.motion.y));
        break;
    case SDL_FINGERDOWN:
        input.pressFinger(fingerFor(e.tfinger.fingerId), touchAt(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        // The check matters: indexing the map with an unknown id would insert 0, which is the
        // mouse's finger.
        if (fingers_.count(e.tfinger.fingerId))
            input.moveFinger(fingers_[e.tfinger.fingerId], touchAt(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
            input.releaseFinger(it->second);
            // Erasing frees the small id for the next touch.
            fingers_.erase(it);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so holding a key gives one press and one release.
        if (e.key.repeat)
            break;
        if (auto key = keyCode(e.key.keysym.sym)) {
            if (e.type == SDL_KEYDOWN)
                input.pressKey(*key);
            else
                input.releaseKey(*key);
        }
        break;
    case SDL_WINDOWEVENT:
        // A finger held while the window loses focus would otherwise stay down for ever.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
            // Cleared so that a late button-up does not release a finger already cancelled.
            mouseDown_ = false;
            input.cancelFinger(0);
        }
        break;
    default:
        break;
    }
}

// Letters, digits and function keys are mapped by their distance from the first of the run: SDLK_c
// is 2 past SDLK_a, so it becomes KeyCode::A + 2. This relies on KeyCode keeping each run unbroken
// and in the same order.
std::optional<KeyCode> SdlInputBridge::keyCode(std::int32_t k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // Keys without a run are listed singly; some share a code, such as both Enter keys.
    switch (k) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        // An unmapped key gives no value, and handle() then sends nothing.
        return std::nullopt;
    }
}

} // namespace kv
