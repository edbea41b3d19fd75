/*
 * Plays the game at random from a seeded generator until the world's frame count reaches the asked
 * number. Each turn of run() either lets the walker change between menu and mission, when the
 * current scene has lasted long enough, or performs one random action and a short random pause. A
 * hook on the hands notes scene changes after every frame, including those inside the walker's
 * calls, and so supplies the scene's age and the visit counts.
 */
#include "MonkeyBot.h"

#include "BotEyes.h"
#include "BotHands.h"
#include "GameHost.h"
#include "PlayBot.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Find.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace kv {

namespace {
// Drag and fire use separate fingers, which also differ from the two the walker's own file uses.
constexpr int kFinger = 3;
constexpr int kFireFinger = 4;
// Scene position of mission 0, so mission 2 is at position 5.
constexpr int kFirstMission = 3;
// Buttons a soak run leaves alone: quitting would end the run, not test it.
bool leftAlone(const GameObject& o) {
    return o.name() == "QuitButton";
}
} // namespace

// Seed 0 starts at the added constant, not at zero, a state xorshift could never leave. The state
// is computed from options_, which must therefore stay declared before it.
MonkeyBot::MonkeyBot(GameHost& host, BotHands& hands, BotEyes& eyes, PlayBot& walker,
                     Options options)
    : host_(host), hands_(hands), eyes_(eyes), walker_(walker), options_(std::move(options)),
      state_(options_.seed * 747796405u + 2891336453u) {}

std::uint32_t MonkeyBot::next() {
    // xorshift: the monkey's own generator, apart from the game's.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

void MonkeyBot::run(std::ostream& out) {
    // Only a change of position counts as an entry, so reloading the same scene adds no visit and
    // does not restart its clock. PlayBot::play() installs its own hook here, so run() uses just
    // the walker's navigation.
    hands_.afterFrame = [this] {
        if (const int scene = eyes_.scenePosition(); scene != lastScene_) {
            lastScene_ = scene;
            sceneSince_ = hands_.frameCount();
            ++visits_[eyes_.sceneName()];
        }
    };
    walker_.startUp();
    while (hands_.frameCount() < options_.frames) {
        const int scene = eyes_.scenePosition();
        const std::int64_t inScene = hands_.frameCount() - sceneSince_;
        // The limit is in frames: 40 * 60 = 2400, or 40 seconds at 60 frames a second.
        if (eyes_.sceneName() == "Menu" && inScene > 40 * 60 && !options_.missions.empty()) {
            // Long enough in the menu: into a mission, as a player walks there.
            if (walker_.toLevelPanel()) {
                const int unlocked = walker_.highestUnlocked();
                std::vector<int> open;
                for (int m : options_.missions)
                    if (m <= unlocked)
                        open.push_back(m);
                // With missions 0, 2 and 5 asked for and 2 the highest unlocked, the draw is
                // between 0 and 2.
                if (!open.empty())
                    walker_.toMission(
                        open[static_cast<std::size_t>(below(static_cast<int>(open.size())))]);
            }
            // Restarted even when the walk failed or nothing was open, so the monkey plays in the
            // menu for another full stretch before it tries again.
            sceneSince_ = hands_.frameCount();
            continue;
        }
        if (scene >= kFirstMission && inScene > 150 * 60) {
            walker_.toMenu();
            continue;
        }
        act();
        ++actions_;
        // Between 0 and 29 frames, so some actions follow each other without a pause.
        hands_.frames(below(30));
    }
    out << "monkey: " << actions_ << " actions in " << hands_.frameCount() << " frames ("
        << static_cast<long long>(host_.world().time().time) << " game seconds); scenes entered:";
    for (const auto& [name, count] : visits_)
        out << " " << name << " x" << count;
    out << "\n";
    // The hook holds this object's pointer, while the hands belong to the caller and may go on
    // running frames.
    hands_.afterFrame = nullptr;
}

void MonkeyBot::act() {
    const bool inMission = eyes_.scenePosition() >= kFirstMission;
    const int roll = below(100);
    if (std::getenv("KORVESSA_BOT_TRACE"))
        std::fprintf(stderr, "[monkey] frame %lld in %s: roll %d\n",
                     static_cast<long long>(hands_.frameCount()), eyes_.sceneName().c_str(), roll);
    // The bands give 40% buttons, 15% random taps, 15% drags and 12% keys. In a mission the rest
    // is 12% enemies and 6% fire; elsewhere those 18% go to buttons, making 58%.
    if (roll < 40)
        tapButton();
    else if (roll < 55)
        tapAnywhere();
    else if (roll < 70)
        dragAnywhere();
    else if (roll < 82)
        pressKey();
    else if (roll < 94 && inMission)
        tapEnemy();
    else if (inMission)
        holdFire();
    else
        tapButton();
}

void MonkeyBot::tapButton() {
    std::vector<Selectable*> shown;
    // The RectTransform test also guards the dereference at the tap below.
    for (Selectable* s : Find::components<Selectable>())
        if (s->gameObject().activeInHierarchy() && !s->gameObject().isDestroyPending() &&
            s->isInteractable() && !leftAlone(s->gameObject()) && s->getComponent<RectTransform>())
            shown.push_back(s);
    if (shown.empty())
        return tapAnywhere();
    Selectable* s = shown[static_cast<std::size_t>(below(static_cast<int>(shown.size())))];
    hands_.tap(RectTransformUtility::screenCentre(*s->getComponent<RectTransform>()));
}

void MonkeyBot::tapAnywhere() {
    hands_.tap(
        {static_cast<float>(below(Screen::width())), static_cast<float>(below(Screen::height()))});
}

void MonkeyBot::dragAnywhere() {
    const Vector2 from{static_cast<float>(below(Screen::width())),
                       static_cast<float>(below(Screen::height()))};
    const Vector2 to{static_cast<float>(below(Screen::width())),
                     static_cast<float>(below(Screen::height()))};
    // Slides for 1 to 20 frames and holds for 0 to 19.
    hands_.drag(kFinger, from, to, 1 + below(20), below(20));
}

void MonkeyBot::pressKey() {
    static const std::array<const char*, 17> keys = {
        "1", "2",   "3",     "4",  "space", "f",    "n",     "v",     "q",
        "e", "tab", "enter", "up", "down",  "left", "right", "escape"};
    const std::string key = keys[static_cast<std::size_t>(below(static_cast<int>(keys.size())))];
    // The back key in the menu quits the game.
    if (key == "escape" && eyes_.sceneName() == "Menu")
        return;
    hands_.keyDown(key);
    // At least one frame passes with the key down; the frame after keyUp lets the game see the
    // release.
    hands_.frames(1 + below(10));
    hands_.keyUp(key);
    hands_.frame();
}

void MonkeyBot::tapEnemy() {
    const auto enemies = eyes_.enemies();
    if (enemies.empty())
        return tapAnywhere();
    const auto& e = enemies[static_cast<std::size_t>(below(static_cast<int>(enemies.size())))];
    // An enemy off the playable part of the screen gets no tap, yet the turn still counts as an
    // action.
    if (auto p = eyes_.playablePoint(e.aim))
        hands_.tap(*p);
}

void MonkeyBot::holdFire() {
    GameObject* fire = eyes_.find("Drone HUD/Controls/FireButton");
    // Without a visible fire button, as when the HUD is hidden, nothing is pressed.
    auto* rect = fire && fire->activeInHierarchy() ? fire->getComponent<RectTransform>() : nullptr;
    if (!rect)
        return;
    hands_.press(kFireFinger, RectTransformUtility::screenCentre(*rect));
    hands_.frames(1 + below(120));
    hands_.release(kFireFinger);
    hands_.frame();
}

} // namespace kv
