/*
 * Translates SDL controller events into key presses and a simulated finger drag. Button events go
 * to the input system at once, while stick events only store the latest deflection, which update()
 * turns into finger movement once a frame. All open controllers share that one stick state and one
 * finger.
 */
#include "frontend/input/SdlGamepad.h"

#include "platform/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace kv {

SdlGamepad::~SdlGamepad() {
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
}

void SdlGamepad::handle(const SDL_Event& e, InputSystem& input) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // The added event carries a device index but the removed event an instance id, so the map
        // is keyed by the instance id asked of the opened controller.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            // No further axis event would centre the stick of an unplugged controller; zeroing it
            // makes the next update() lift the finger.
            stick_ = {};
        }
        break;
    case SDL_CONTROLLERAXISMOTION: {
        // The axis reaches -32768, which divides to just under -1, hence the clamp.
        const float value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            stick_.x = value;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stick_.y = -value; // SDL's y grows downwards, the screen's upwards
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        KeyCode key;
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
            key = KeyCode::Return;
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            key = KeyCode::Escape;
            break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            key = KeyCode::Q;
            break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            key = KeyCode::E;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            key = KeyCode::UpArrow;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            key = KeyCode::DownArrow;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            key = KeyCode::LeftArrow;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            key = KeyCode::RightArrow;
            break;
        default:
            // Leaves before `key`, still unset here, could be used.
            return;
        }
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            input.pressKey(key);
        else
            input.releaseKey(key);
        break;
    }
    default:
        break;
    }
}

void SdlGamepad::update(InputSystem& input, int screenWidth, int screenHeight, float seconds) {
    const Vector2 centre{static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2};
    // Letting go releases the finger once; later idle frames do nothing.
    if (stick_.magnitude() < kDeadZone) {
        if (fingerDown_)
            input.releaseFinger(kStickFinger);
        fingerDown_ = false;
        return;
    }
    // The first frame only presses at the centre; movement starts with the next one.
    if (!fingerDown_) {
        fingerDown_ = true;
        finger_ = centre;
        input.pressFinger(kStickFinger, finger_);
        return;
    }
    // At full deflection, 720 pixels of height and 1/60 s, this is 0.6 * 720 / 60 = 7.2 pixels.
    finger_ += stick_ * (kSpeed * static_cast<float>(screenHeight) * seconds);
    // A held stick pans for ever; a finger would leave the screen, so it lifts and starts over.
    if ((finger_ - centre).magnitude() >
        0.4f * static_cast<float>(std::min(screenWidth, screenHeight))) {
        // On a 1280 x 720 screen the limit is 288 pixels from the centre, about 40 such frames.
        // The next update() with the stick still held presses at the centre again.
        input.releaseFinger(kStickFinger);
        fingerDown_ = false;
        return;
    }
    input.moveFinger(kStickFinger, finger_);
}

} // namespace kv
