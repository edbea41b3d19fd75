#pragma once

#include "BotEyes.h"
#include "BotHands.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kv {

class GameHost;
class WeaponLauncher;

// Plays missions as a player does, through the player's inputs only: the start-up chain
// (consent, splash, loading), the menu (PLAY, the mission's button, START), the mission
// (drags to pan the drone until targets come into view, taps to lock them, the weapon,
// fire, focus, night-vision and vision buttons and keys), then the result panel and its
// buttons. It reads the world to decide and never writes a value itself.
class PlayBot {
public:
    // When the energy runs out: buy a refill with coins (earning them with rewarded videos
    // when short), wait for the countdown on the game clock, or buy unlimited energy once
    // (coins from rewarded videos) and never meet the refill panel again.
    enum class Energy { Refill, Wait, Unlimited };

    struct Options {
        std::vector<int> missions; // indices, in order
        std::string scene;         // instead: play this scene of the list on its own
        Energy energy = Energy::Refill;
        std::uint32_t seed = 1;
        int attempts = 3;            // tries per mission before giving up on it
        double missionSeconds = 900; // game time per try before leaving it
        // Each time it is in the menu, earn coins and money with rewarded videos (a few)
        // and buy the upgrades of the equipped items it can pay for in the hangar.
        bool shop = false;
        // In a mission, look on and play nothing until it ends: a lost try on purpose.
        bool idle = false;
    };

    struct Result {
        int index = -1; // mission index; -1 for a scene played on its own
        std::string name, script, outcome;
        bool asked = true; // false: played only to unlock an asked one
        bool cleared = false;
        double seconds = 0;
        int shots = 0, kills = 0;
        std::string note; // why it ended so, when that is not plain
    };

    PlayBot(GameHost& host, BotHands& hands, BotEyes& eyes, Options options);

    // Plays everything asked, printing one line per mission as it ends and the tally.
    // True when every asked mission was cleared.
    bool run(std::ostream& out);

    static std::string line(const Result& r);

    // Walking the game, also for the monkey: the start-up chain up to the menu; from
    // anywhere to the menu's level panel; on to a mission (false when it is locked or
    // cannot be reached); back to the menu from a mission.
    void startUp();
    bool toLevelPanel();
    int highestUnlocked() const;
    bool toMission(int index);
    bool toMenu();
    // Takes care of what stands between the bot and the game: ads, the consent form,
    // popups, an unasked pause. True when it did something.
    bool clearInterruptions();

private:
    void keepEnergy();
    void shop();
    int coins() const;
    int money() const;
    void earnCoins(int target);
    Result play(int index, const std::string& name);
    // What the mission's level script needs, as far as a player can tell it from the
    // objective: the enemies worth shooting now, most urgent first, and how many of each
    // tag may still fall (a script that counts with "=" is lost by one kill too many).
    struct Aim {
        std::vector<BotEyes::Enemy> enemies;
        std::map<std::string, int> budget; // tag -> kills still allowed; absent: no limit
        bool done = false;                 // every kill needed is in; the outcome is coming
        bool threatened = false;           // an enemy is close to a place it must not reach
    };
    Aim aim(const std::vector<BotEyes::Enemy>& all) const;
    // One step of play: lock and fire, or pan, or wait.
    void fight(Result& r);
    bool lockAndFire(Result& r, const Aim& aim);
    bool rocketAt(Result& r, const BotEyes::Enemy& target);
    void rocketAtFirstClear(Result& r, const std::vector<BotEyes::Enemy>& enemies);
    void panTowards(Vector3 world, Vector2 wantedViewport);
    // Keeps a finger on the screen and slides it so that the target stays at the wanted
    // point of the view, for `seconds`, or until it is there when `untilThere`; `during`
    // runs once after the first frame (a press of fire). False when the target is gone.
    bool track(const Ref<GameObject>& target, Vector2 wanted, double seconds, bool untilThere,
               const std::function<void()>& during = {});
    // False when the weapon's button does not show.
    bool selectWeapon(int index);
    void fire(int holdFrames);
    bool clickPath(const std::string& path);
    bool waitFor(const std::function<bool()>& done, double seconds);
    void countShots(Result& r);
    // The enemies still needed, when every one of them has been out of every tap's and
    // rocket's reach (empty when any can still be tried).
    std::string outOfReach() const;
    static constexpr int kVantageCount = 6; // views a hidden enemy is tried from
    bool bomberClear(const BotEyes::Enemy& e, float seconds) const;
    void useVision();
    std::string missionName(int index) const;

    GameHost& host_;
    BotHands& hands_;
    BotEyes& eyes_;
    Options options_;
    std::uint32_t random_;
    int rocketFallbackUntil_ = 0; // frame until which the rack is not waited for
    std::int64_t rackSpentSince_ = -1;
    bool bombersViewed_ = false; // the view has tried to take in every bomber
    int bombersSeen_ = 0;        // the most bombers alive at once in this try
    bool bombersDied_ = false;   // one has died: the others' countdown runs
    int coinsSpentOnVideos_ = 0;
    bool unlimitedBought_ = false;
    double shoppedAt_ = -1;             // the menu visit (its load time) the bot last shopped in
    int coinsSeen_ = 0, moneySeen_ = 0; // the menu's top bar, last time it was seen
    std::vector<std::string> names_;    // the mission table's names
    std::vector<Ref<WeaponLauncher>> launchers_; // this try's
    std::int64_t popupsLookedAt_ = -100;
    std::map<const void*, int> ammo_;               // each launcher's magazine at the last frame
    std::map<const GameObject*, int> missed_;       // taps that locked nothing, by enemy
    std::map<const GameObject*, int> rocketMisses_; // rockets that left it standing
};

} // namespace kv
