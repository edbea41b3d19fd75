#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/UiTestDriver.h"

#include <functional>
#include <string>

namespace kv {

class Button;
class GameHost;

// Everything a bot does to the game goes through here, as a player's touches and key
// presses: taps and clicks through the input and the event system (UiTestDriver), drags
// and held fingers, keys. Each call runs the frames the gesture takes with the given frame
// function, which in the window also draws them; when it reports that the game is over
// (the window closed, the game quit), the call throws Stopped.
class BotHands {
public:
    struct Stopped {};

    BotHands(GameHost& host, std::function<bool()> frame);

    void frame();
    void frames(int count);
    // Frames until `seconds` of real (unscaled) time have passed.
    void wait(double seconds);

    UiTestDriver& ui() { return ui_; }
    // A tap at a screen point (two frames).
    void tap(Vector2 point);
    // Clicks the button as a player taps it; false when it did not get the click.
    bool click(Button& button);
    // Presses at `from`, slides to `to` over `slide` frames, holds still for `hold` frames
    // and lifts (with `finger`, one the bot uses for nothing else meanwhile).
    void drag(int finger, Vector2 from, Vector2 to, int slide, int hold);
    // Presses and lifts a key by name (two frames).
    void key(const std::string& name);
    // A finger held down (fire) until released; each takes effect with the next frame.
    void press(int finger, Vector2 point);
    void move(int finger, Vector2 point);
    void release(int finger);
    void keyDown(const std::string& name);
    void keyUp(const std::string& name);

    std::int64_t frameCount() const;
    // Runs after every frame the hands run (a bot's bookkeeping: shots seen).
    std::function<void()> afterFrame;

private:
    GameHost& host_;
    std::function<bool()> frame_;
    UiTestDriver ui_;
};

} // namespace kv
