#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kv {

class BotEyes;
class BotHands;
class GameHost;
class PlayBot;

// A soak player: taps shown buttons and random points, drags, holds fire and presses the
// game's keys at random (seeded), in the menus and in missions, which it walks into now and
// then the way the play bot does. It never quits the game itself (the quit button and the
// back key in the menu are left alone) and stops after the asked number of frames.
class MonkeyBot {
public:
    struct Options {
        std::vector<int> missions; // where it walks to, when unlocked
        std::uint32_t seed = 1;
        std::int64_t frames = 36000;
    };

    MonkeyBot(GameHost& host, BotHands& hands, BotEyes& eyes, PlayBot& walker, Options options);
    void run(std::ostream& out);

private:
    std::uint32_t next();
    int below(int n) {
        return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n));
    }
    void act();
    void tapButton();
    void tapAnywhere();
    void dragAnywhere();
    void pressKey();
    void tapEnemy();
    void holdFire();

    GameHost& host_;
    BotHands& hands_;
    BotEyes& eyes_;
    PlayBot& walker_;
    Options options_;
    std::uint32_t state_;
    std::int64_t actions_ = 0;
    std::int64_t sceneSince_ = 0; // frame the current scene was first seen
    int lastScene_ = -2;
    std::map<std::string, int> visits_; // scenes entered
};

} // namespace kv
