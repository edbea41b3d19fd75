/*
 * Turns gestures into input changes and runs the frames in which the game sees them. Every frame
 * goes through frame(), so a stop throws out of whatever gesture is under way, before afterFrame
 * runs. The press, move, release, keyDown and keyUp calls run no frame themselves; the caller
 * must.
 */
#include "BotHands.h"

#include "GameHost.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"

namespace kv {

BotHands::BotHands(GameHost& host, std::function<bool()> frame)
    : host_(host), frame_(std::move(frame)), ui_(host.world()) {
    // The driver's own frames take the same path, so taps and clicks also reach afterFrame and can
    // throw Stopped.
    ui_.setFrameStep([this] { this->frame(); });
}

void BotHands::frame() {
    if (!frame_())
        throw Stopped{};
    if (afterFrame)
        afterFrame();
}

void BotHands::frames(int count) {
    for (int i = 0; i < count; ++i)
        frame();
}

void BotHands::wait(double seconds) {
    // The tiny allowance keeps clock rounding from costing an extra frame.
    const double end = host_.world().time().realtimeSinceStartup + seconds - 1e-9;
    while (host_.world().time().realtimeSinceStartup < end)
        frame();
}

std::int64_t BotHands::frameCount() const {
    return host_.world().time().frameCount;
}

void BotHands::tap(Vector2 point) {
    ui_.tap(point);
}

bool BotHands::click(Button& button) {
    return static_cast<bool>(ui_.click(button));
}

void BotHands::drag(int finger, Vector2 from, Vector2 to, int slide, int hold) {
    InputSystem& in = host_.input();
    in.pressFinger(finger, from);
    frame();
    // The division below needs at least one step. With slide 8 and hold 12 the drag takes 1 + 8 +
    // 12 + 1 = 22 frames.
    slide = slide < 1 ? 1 : slide;
    for (int i = 1; i <= slide; ++i) {
        in.moveFinger(finger, Vector2::lerp(from, to, static_cast<float>(i) / slide));
        frame();
    }
    frames(hold);
    in.releaseFinger(finger);
    frame();
}

void BotHands::key(const std::string& name) {
    keyDown(name);
    frame();
    keyUp(name);
    frame();
}

void BotHands::press(int finger, Vector2 point) {
    host_.input().pressFinger(finger, point);
}

void BotHands::move(int finger, Vector2 point) {
    host_.input().moveFinger(finger, point);
}

void BotHands::release(int finger) {
    host_.input().releaseFinger(finger);
}

void BotHands::keyDown(const std::string& name) {
    host_.input().pressKey(name);
}

void BotHands::keyUp(const std::string& name) {
    host_.input().releaseKey(name);
}

} // namespace kv
