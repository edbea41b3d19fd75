/*
 * Shows a smoothed frame rate and swings the object slowly about the world's vertical axis around
 * its starting yaw.
 */
#include "combat/RotatePlayer.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

#include <charconv>

namespace kv {

KV_REGISTER(RotatePlayer) {
    KV_FIELD(FPS_text);
}

void RotatePlayer::awake() {
    value = transform().eulerAngles().y;
    vec = {0.0f, 1.0f, 0.0f};
}

void RotatePlayer::update() {
    // Moves a tenth of the way to the latest frame time. Starting from 0, a first frame of 0.02 s
    // gives 0.002, so the text begins at about 500 and then settles.
    deltaTime += (Time::deltaTime() - deltaTime) * 0.1f;
    if (FPS_text && deltaTime > 0.0f) {
        // The shortest text that reads back as the same float.
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, 1.0f / deltaTime).ptr;
        FPS_text->setText(std::string(text, end));
    }
    const float yaw = transform().eulerAngles().y;
    // Reverses the turn once the yaw is more than 10 away from where it started.
    if (yaw > value + 10.0f || yaw < value - 10.0f)
        vec = -vec;
    transform().rotate(vec * Time::deltaTime(), Space::World);
}

} // namespace kv
