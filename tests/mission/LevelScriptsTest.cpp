/*
 * Plays the mission scripts of single levels in a test world and checks how each reaches its
 * outcome. A test builds a script, sets its references, runs frames, and then changes what the
 * script reads: static kill counters, flags, watched enemies or trigger contacts. A decision shows
 * first in the script's once flag turning false, with stop flags, sounds and often a delayed named
 * call, and in the end in GameManager::LevelCleared or GameOver. Because these values are static,
 * tests that play several missions in a row call reset() between them.
 */
#include "game/GameWorldFixture.h"

#include "game/FriendTankLoss.h"
#include "game/IObjectiveEnemy.h"
#include "game/ITargetLocks.h"
#include "game/Menu.h"
#include "game/MissionStops.h"
#include "game/OneBomber_is_Dead.h"
#include "game/ProgressKeys.h"
#include "mission/Level10Manager.h"
#include "mission/Level12Manager.h"
#include "mission/Level13Manager.h"
#include "mission/Level16Manager.h"
#include "mission/Level17Manager.h"
#include "mission/Level19Manager.h"
#include "mission/Level1Manager.h"
#include "mission/Level20Manager.h"
#include "mission/Level22Manager.h"
#include "mission/Level2Manager.h"
#include "mission/Level31Manager.h"
#include "mission/Level33Manager.h"
#include "mission/Level36Manager.h"
#include "mission/Level3Manager.h"
#include "mission/Level4Manager.h"
#include "mission/Level5Manager.h"
#include "mission/Level6Manager.h"
#include "mission/Level7Manager.h"
#include "mission/Level8Manager.h"
#include "mission/Level9Manager.h"
#include "mission/TimeMission.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/physics/BoxCollider.h"

#include <functional>

namespace kv::test {
namespace {

// An enemy a script watches: destroyed on request, held from looking at its targets.
class WatchedEnemyDouble : public Behaviour, public IObjectiveEnemy {
    KV_COMPONENT(WatchedEnemyDouble, Behaviour)
public:
    bool destroyedFlag = false;
    // Starts true so that a script releasing the enemy shows as a change to false.
    bool doNotLookat = true;
    bool isDestroyed() const override { return destroyedFlag; }
    void setDoNotLookat(bool value) override { doNotLookat = value; }
};
KV_REGISTER(WatchedEnemyDouble) {}

// Reports whatever lock count the test writes into locks. The shooting call is there only because
// the interface demands it, and it does nothing.
class TargetLocksDouble : public Behaviour, public ITargetLocks {
    KV_COMPONENT(TargetLocksDouble, Behaviour)
public:
    int locks = 0;
    int lockCount() const override { return locks; }
    void TurnON_ShootTarget_Once() override {}
};
KV_REGISTER(TargetLocksDouble) {}

// Scripts on "Mission Script" with their objective panel, lock offer and result sounds, the
// fighting's stop flags and the escort's loss flag.
class LevelScriptsTest : public GameWorldFixture {
protected:
    // The fixture keeps its own pointer to the installed backend, since sounding() reads the
    // playing voices from it.
    LevelScriptsTest() : audio(std::make_shared<NullAudioBackend>()) {
        AudioBackend::install(audio);
    }
    // This body runs before the base fixture is torn down, so the backend is already uninstalled
    // by then and does not carry over into the next test.
    ~LevelScriptsTest() override { AudioBackend::install(nullptr); }

    // Builds the script with its references filled in before a frame has run, so the script finds
    // them set when it starts. The caller sets level-specific fields next and then runs a frame.
    // The returned pointer, panel and offer belong to tracked objects and are valid until reset(),
    // after which script() must be called again before using them.
    template <class S> S* script() {
        GameObject* host = track(object("Mission Script"));
        auto* s = host->addComponent<S>();
        panel = track(object("Objective"));
        s->TypingMenu = panel;
        offer = track(object("Lock Offer"));
        // Hidden at first, so that a test can tell when the script shows it.
        offer->setActive(false);
        s->IncreaseTargetMenu = offer->addComponent<Menu>();
        s->SoundSource = track(object("Sounds"))->addComponent<AudioSource>();
        s->LevelCompleteSound = clip("complete");
        s->GameOverSound = clip("gameover");
        return s;
    }
    // Keeps a Ref and not a bare pointer, because a test or a script may destroy the object before
    // reset() gets to it.
    GameObject* track(GameObject* o) {
        made.emplace_back(o);
        return o;
    }
    // Removes every tracked object and starts the mission values and flags afresh.
    void reset() {
        // Objects already destroyed, such as the tower in the Level8 case, read as empty here and
        // are skipped.
        for (const Ref<GameObject>& o : made)
            if (o)
                world.destroy(*o);
        made.clear();
        // This frame runs before the values are reset, so whatever the old scripts still write to
        // them during it is wiped as well. The saved keys in store are not cleared here, and the
        // Level33 test relies on that.
        frames(1);
        StaticFields::resetAll();
        stopAll = rockets = false;
        // This flag rests at true and scripts switch it off, the opposite of the other three.
        glass = true;
        tankLost = false;
    }
    // The samples are all zero. Tests tell clips apart by name, through sounding().
    static std::shared_ptr<AudioClip> clip(const std::string& name) {
        return std::make_shared<AudioClip>(name, 1000, 1, std::vector<float>(1000, 0.0f));
    }
    bool sounding(const std::string& name) {
        for (const AudioVoice& v : audio->voices())
            if (v.clip && v.clip->name() == name)
                return true;
        return false;
    }
    // A body of `tag` entering the script's trigger.
    void enter(LevelScript& s, const std::string& name, const std::string& tag = "Untagged") {
        GameObject* body = track(object(name, {}, tag));
        // Calls the handler directly, so the script needs no trigger collider of its own and no
        // physics step has to run. The route through real colliders has its own test,
        // ATriggerVolumeMeetsAUnitWalkingIn.
        s.onTriggerEnter(*body->addComponent<BoxCollider>());
    }
    // An enemy unit for a script's reference.
    WatchedEnemyDouble* enemy(const std::string& name) {
        return track(object(name))->addComponent<WatchedEnemyDouble>();
    }
    // Runs frames until the script has decided, at most `limit` seconds.
    void untilDecided(const LevelScript& s, double limit = 0.5) {
        // Stepping one frame at a time stops right at the decision, so delays measured afterwards
        // start there. Running into the limit (about 25 steps for 0.5) is not reported, so the
        // caller must check once itself.
        for (double t = 0; s.once && t < limit; t += 0.02)
            frames(1);
    }

    std::shared_ptr<NullAudioBackend> audio;
    // The game base's stop flags and the escort's loss flag (the fixture resets them).
    bool& stopAll = MissionStops::StopAll;
    // These references are aliases of the static flags: writing through them changes what the
    // scripts see.
    bool& rockets = MissionStops::stop;
    bool& glass = MissionStops::once;
    bool& tankLost = FriendTankLoss::StaticDestroyed;
    std::vector<Ref<GameObject>> made;
    GameObject* panel = nullptr;
    GameObject* offer = nullptr;
};

// Returns a reference so that kill() can write the counter. A tag not listed here falls through to
// the overall count.
int& counterOf(const std::string& tag) {
    if (tag == "Human")
        return GameManager::Human_killed;
    if (tag == "EnemyRPG")
        return GameManager::HumanRpg_killed;
    if (tag == "Tank")
        return GameManager::Tanks_destroyed;
    if (tag == "Heli")
        return GameManager::Heli_destroyed;
    if (tag == "Jet")
        return GameManager::Jets_destroyed;
    return GameManager::Total_Kills;
}

// Kills as the script says it needs them, the first need off by `firstOff`.
void kill(const std::vector<ILevelObjective::KillNeed>& needs, int firstOff = 0) {
    int total = 0;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        // Only the first need is shifted. For needs of 2 "Human" and 3 "Tank" with firstOff -1,
        // the counters become 1 and 3 and the total is 4.
        const int count = needs[i].count + (i == 0 ? firstOff : 0);
        counterOf(needs[i].tag) = count;
        total += count;
    }
    // Keeps the overall count from falling below the sum of the separate kills. It is only raised
    // here, so a higher value from an earlier call stays, unless a need is itself counted on
    // Total_Kills and was written above.
    if (GameManager::Total_Kills < total)
        GameManager::Total_Kills = total;
}

// The counting scripts, driven by the kills they say they need: one short of a ">"/"≥" target
// (or one over an "=" target) decides nothing; the needed kills decide, and the named call
// raises the cleared flag after its delay.
TEST_F(LevelScriptsTest, CountingScriptsClearByTheirNamedCallOnceTheirKillsAreIn) {
    struct Case {
        const char* name;
        std::function<LevelScript*()> make;
        const char* call;
        float delay;
        // In order: both stop flags are set, the objective panel is hidden, the glass flag turns
        // false, and the "complete" clip plays.
        bool freezes, hidesPanel, glassOff, sound;
    };
    // The scripts are made by functions and not stored ready-made, because reset() runs at the
    // start of each case and would destroy them. Level36 is the odd row: a 10 second delay with no
    // freeze, no hidden panel and no sound.
    const std::vector<Case> cases = {
        {"Level1", [&] { return script<Level1Manager>(); }, "LevelComplete", 5, false, true, false,
         true},
        {"Level2", [&] { return script<Level2Manager>(); }, "LevelComplete", 5, false, true, false,
         true},
        {"Level3", [&] { return script<Level3Manager>(); }, "LevelComplete", 5, false, true, false,
         true},
        {"Level4", [&] { return script<Level4Manager>(); }, "LevelComplete", 5, false, true, false,
         true},
        {"Level5", [&] { return script<Level5Manager>(); }, "LevelComplete", 4, false, false, false,
         true},
        {"Level7", [&] { return script<Level7Manager>(); }, "LevelComplete", 5, true, true, true,
         true},
        {"Level12", [&] { return script<Level12Manager>(); }, "MissionComplete", 5, true, true,
         false, true},
        {"Level13",
         [&] {
             auto* s = script<Level13Manager>();
             // Level13 takes its targets from these fields. Left at their defaults they give it no
             // needs at all, and it would clear at its first check.
             s->HumanNum = 2;
             s->HumanRPGNum = 1;
             s->TankNum = 3;
             s->HeliNum = 1;
             s->JetNum = 1;
             s->FriendsNum = 2;
             return s;
         },
         "MissionComplete", 5, true, true, false, true},
        {"Level17", [&] { return script<Level17Manager>(); }, "LevelComplete", 5, true, true, true,
         true},
        {"Level19",
         [&] {
             auto* s = script<Level19Manager>();
             s->HeliNum = 2;
             return s;
         },
         "MissionComplete", 5, true, true, false, true},
        {"Level20",
         [&] {
             auto* s = script<Level20Manager>();
             s->JeepNum = 4;
             return s;
         },
         "MissionComplete", 5, true, true, false, true},
        {"Level36", [&] { return script<Level36Manager>(); }, "LevelClear", 10, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        LevelScript* s = c.make();
        // Lets the script start before its needs are read.
        frames(2);
        const auto needs = s->killNeeds();
        ASSERT_FALSE(needs.empty());

        // An exact need is missed by one kill too many, the others by one too few, so both kinds
        // of comparison are tested at their edge.
        kill(needs, needs[0].exact ? 1 : -1);
        // Half a second, not one frame, because some scripts check on a timer. Level13, for
        // example, makes its first check 0.1 s after it starts.
        seconds(0.5);
        EXPECT_TRUE(s->once) << (needs[0].exact ? "overshot" : "one short") << " decides nothing";

        kill(needs);
        untilDecided(*s);
        ASSERT_FALSE(s->once);
        EXPECT_TRUE(s->isInvoking(c.call));
        EXPECT_EQ(stopAll && rockets, c.freezes);
        EXPECT_EQ(!panel->activeSelf(), c.hidesPanel);
        EXPECT_EQ(!glass, c.glassOff);
        EXPECT_EQ(sounding("complete"), c.sound);
        // Brackets the delay from both sides: for 5 seconds the flag must still be down at 4.9 and
        // be up at 5.1.
        seconds(c.delay - 0.1);
        EXPECT_FALSE(GameManager::LevelCleared);
        seconds(0.2);
        EXPECT_TRUE(GameManager::LevelCleared);
        EXPECT_FALSE(GameManager::GameOver);
    }
}

TEST_F(LevelScriptsTest, Level13WithoutFriendLimitNeverFailsAndWithNoTargetsClearsAtTheFirstCheck) {
    auto* s = script<Level13Manager>();
    s->TankNum = 1;
    frames(1);
    EXPECT_TRUE(s->isInvoking("CheckValues"));
    // Far more losses than a small limit would allow, so a rule that was still active would end
    // the mission within these two seconds.
    GameManager::friendKilled = 50;
    seconds(2);
    EXPECT_TRUE(s->once) << "FriendsNum 0 switches the friendly-loss rule off";
    EXPECT_TRUE(s->killNeeds().size() == 1 && s->killNeeds()[0].tag == "Tank");

    reset();
    auto* noTargets = script<Level13Manager>();
    frames(1); // starts
    // 0.06 s lies before the first check and the next 0.06 s, 0.12 in all, carries the script past
    // it.
    seconds(0.06);
    EXPECT_TRUE(noTargets->once);
    seconds(0.06);
    EXPECT_FALSE(noTargets->once) << "the first check comes 0.1 s after start";
    EXPECT_TRUE(noTargets->isInvoking("MissionComplete"));
    EXPECT_TRUE(noTargets->killNeeds().empty());
}

TEST_F(LevelScriptsTest, Level22WithoutFriendLimitFailsAtItsFirstCheck) {
    // FriendNum is left untouched here. The rescue test below sets it to 1, which keeps the script
    // undecided until a friend arrives.
    auto* s = script<Level22Manager>();
    frames(1);
    seconds(0.12);
    EXPECT_FALSE(s->once);
    EXPECT_TRUE(s->isInvoking("GameOver"));
    EXPECT_TRUE(stopAll && rockets);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(sounding("gameover"));
    seconds(5.1);
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_FALSE(GameManager::LevelCleared);
}

TEST_F(LevelScriptsTest, Level22RescueClearsOnAFriendsArrivalAndHandsOverToThePlayerAt20s) {
    auto* s = script<Level22Manager>();
    s->FriendNum = 1;
    GameObject* rig = track(object("Player"));
    rig->setActive(false);
    GameObject* intro = track(object("Intro Camera"));
    s->Player = rig;
    s->cam = intro;
    frames(1);
    // An untagged body must not count as the rescue, only the one tagged "Friend" below.
    enter(*s, "Truck", "Untagged");
    EXPECT_TRUE(s->once);
    enter(*s, "Medic", "Friend");
    EXPECT_FALSE(s->once);
    EXPECT_TRUE(sounding("complete"));
    EXPECT_TRUE(stopAll && rockets);
    EXPECT_FALSE(glass);
    seconds(5.1);
    EXPECT_TRUE(GameManager::LevelCleared);
    EXPECT_FALSE(rig->activeSelf());
    // 5.1 and 15 seconds add up to just over 20, so the player's rig is switched on and the intro
    // camera off although the mission was decided long before.
    seconds(15);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(intro->activeSelf());
}

TEST_F(LevelScriptsTest, Level12LosesWhenLossesAndKillsArriveInTheSameFrame) {
    auto* s = script<Level12Manager>();
    frames(1);
    // The losses and the kills both become true between the same two frames, so the outcome
    // depends on which condition the script tests first. The loss has to win, and the winning call
    // must not be pending beside it.
    GameManager::friendKilled = 5;
    GameManager::Human_killed = 14;
    GameManager::Tanks_destroyed = 3;
    frames(1);
    EXPECT_TRUE(s->isInvoking("GameOver"));
    EXPECT_FALSE(s->isInvoking("MissionComplete"));
    EXPECT_TRUE(sounding("gameover"));
    EXPECT_FALSE(sounding("complete"));
    seconds(5.1);
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_FALSE(GameManager::LevelCleared);
}

TEST_F(LevelScriptsTest, Level17FailsWhenTheBoatComesCloserThanTenUnits) {
    auto* s = script<Level17Manager>();
    auto* music = s->gameObject().addComponent<AudioSource>();
    music->clip = clip("music");
    // Looped, so the music cannot run out by itself and its silence later on must come from the
    // script.
    music->loop = true;
    GameObject* boat = track(object("Boat", {10.0f, 0, 0}));
    s->Boat = boat;
    frames(1);
    music->play();
    frames(3);
    EXPECT_FLOAT_EQ(s->dist, 10.0f);
    EXPECT_TRUE(s->once) << "exactly 10 units is still far enough";
    EXPECT_TRUE(sounding("music"));

    boat->transform().setPosition({9.99f, 0, 0});
    frames(1);
    EXPECT_NEAR(s->dist, 9.99f, 1e-5f);
    EXPECT_TRUE(GameManager::GameOver) << "raised at once";
    EXPECT_TRUE(stopAll && rockets);
    EXPECT_FALSE(glass);
    EXPECT_FALSE(sounding("music")) << "its own audio stops";
    EXPECT_TRUE(sounding("gameover"));

    // Clears both flags so that the direct call has to raise them again on its own.
    GameManager::GameOver = false;
    stopAll = false;
    s->call("GameOver");
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_TRUE(stopAll) << "its GameOver also stops the enemies";
}

TEST_F(LevelScriptsTest, Level31CountdownFailsOnTheStepThatShowsZero) {
    // Built by hand and not through script(), since the test needs only the timer panel and its
    // text.
    auto* s = track(object("Mission Script"))->addComponent<Level31Manager>();
    GameObject* timerPanel = track(object("Timer Panel"));
    timerPanel->setActive(false);
    s->StartTimerMenu = timerPanel->addComponent<Menu>();
    s->Timer_Text = track(object("Timer Text"))->addComponent<Text>();
    frames(1);

    OneBomber_is_Dead_Event.raise();
    EXPECT_EQ(s->Timer_Text->text(), "9") << "the first step runs at once";
    EXPECT_TRUE(timerPanel->activeSelf());
    // Count starts at 10 and the event itself takes it to 9. One step a second then makes 8 more
    // steps in 8.5 seconds, which leaves 1.
    seconds(8.5);
    EXPECT_EQ(s->Timer_Text->text(), "1");
    EXPECT_FALSE(GameManager::GameOver);
    // Goes frame by frame to catch the moment the text changes, checking that the mission is not
    // lost while it still shows 1. The bound of 100 frames keeps the loop from hanging if the step
    // never comes.
    for (int i = 0; i < 100 && s->Timer_Text->text() == "1"; ++i) {
        EXPECT_FALSE(GameManager::GameOver);
        frames(1);
    }
    EXPECT_EQ(s->Timer_Text->text(), "0");
    EXPECT_TRUE(GameManager::GameOver) << "raised with the 0 on the screen";
    EXPECT_TRUE(stopAll);
    // Time for further steps, to show that the count stops at 0 and does not go negative.
    seconds(2);
    EXPECT_EQ(s->Count, 0);
    EXPECT_EQ(s->Timer_Text->text(), "0");

    // A second bomber's countdown runs on the same Count: twice the pace.
    reset();
    auto* twice = track(object("Mission Script"))->addComponent<Level31Manager>();
    frames(1);
    OneBomber_is_Dead_Event.raise();
    seconds(0.5);
    // The first event makes Count 9 and this one 8. From then on a step falls every half second: 7
    // at 1.0 s, 6 at 1.5 s, down to 1 at 4.0 s and 0 at 4.5 s. The checks at 4.2 s and 4.8 s lie
    // on either side of that last step.
    OneBomber_is_Dead_Event.raise();
    EXPECT_EQ(twice->Count, 8);
    seconds(3.7);
    EXPECT_FALSE(GameManager::GameOver);
    seconds(0.6);
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_EQ(twice->Count, 0);

    // Disabled, it no longer listens.
    reset();
    auto* off = track(object("Mission Script"))->addComponent<Level31Manager>();
    frames(1);
    off->setEnabled(false);
    OneBomber_is_Dead_Event.raise();
    // Still the starting value, so the event did not take even the immediate first step.
    EXPECT_EQ(off->Count, 10);
}

TEST_F(LevelScriptsTest, Level33ShowsTheFireControlOrSellsTheTargetMissileOnce) {
    struct Scene {
        Level33Manager* script;
        GameObject *store, *offer, *button;
    };
    // Builds a fresh script with both menus and the button hidden, then runs the frame in which it
    // chooses what to show. The saved keys must therefore be set before this is called.
    auto scene = [&] {
        Scene s;
        s.script = track(object("Mission Script"))->addComponent<Level33Manager>();
        // Pairs each menu field with an object name, so one loop body can fill both fields through
        // member pointers.
        for (auto [field, name] : {std::pair{&Level33Manager::StoreMenu, "Store"},
                                   std::pair{&Level33Manager::BuyTargetmessileMenu, "Offer"}}) {
            GameObject* o = track(object(name));
            o->setActive(false);
            s.script->*field = o->addComponent<Menu>();
        }
        s.store = &s.script->StoreMenu->gameObject();
        s.offer = &s.script->BuyTargetmessileMenu->gameObject();
        s.button = track(object("MessileBtn"));
        s.button->setActive(false);
        s.script->MessileBtn = s.button;
        frames(1);
        return s;
    };

    // The saved drone index counts from zero, so 4 is the fifth drone.
    store.setInt(keys::DroneSelected, 4);
    Scene carried = scene();
    EXPECT_TRUE(carried.button->activeSelf()) << "the fifth drone carries the missile";
    EXPECT_FALSE(carried.offer->activeSelf());

    reset();
    store.setInt(keys::DroneSelected, 3);
    store.setInt(keys::Coins, 9);
    store.setInt(keys::Money, 10000);
    Scene sale = scene();
    EXPECT_TRUE(sale.offer->activeSelf());
    EXPECT_FALSE(sale.button->activeSelf());
    sale.script->call("BuyWithCoins");
    EXPECT_TRUE(sale.store->activeSelf()) << "9 coins are short of 10";
    // The default of -1 tells a missing key apart from a balance of 0.
    EXPECT_EQ(store.getInt(keys::Coins, -1), 9);
    EXPECT_FALSE(store.hasKey(keys::MessileLock));
    sale.script->call("BuyWithMoney");
    EXPECT_EQ(store.getInt(keys::Money, -1), 0);
    EXPECT_EQ(store.getInt(keys::MessileLock, 0), 1);
    EXPECT_TRUE(sale.button->activeSelf());
    EXPECT_FALSE(sale.offer->activeSelf());
    // Refills the money so that a second purchase could be paid for. An unchanged balance then
    // proves that the purchase was refused because the missile is already owned.
    store.setInt(keys::Money, 10000);
    sale.script->call("BuyWithMoney");
    EXPECT_EQ(store.getInt(keys::Money, -1), 10000) << "bought once, charged once";

    reset();
    // The unlock from the sale above is still stored after reset(), so it is taken back by hand.
    // The selected drone stays at 3, and 10 coins are exactly the price.
    store.setInt(keys::MessileLock, 0);
    store.setInt(keys::Coins, 10);
    Scene coins = scene();
    coins.script->call("BuyWithCoins");
    EXPECT_EQ(store.getInt(keys::Coins, -1), 0);
    EXPECT_EQ(store.getInt(keys::MessileLock, 0), 1);
    EXPECT_TRUE(coins.button->activeSelf());

    // No keys are set here on purpose: the unlock bought with coins just above must carry over
    // into the new scene.
    reset();
    Scene bought = scene();
    EXPECT_TRUE(bought.button->activeSelf()) << "a bought missile shows without the offer";
    EXPECT_FALSE(bought.offer->activeSelf());
}

TEST_F(LevelScriptsTest, LockLimitOfferComesTenSecondsAfterTheFirstPressOncePerMission) {
    auto* s = script<Level7Manager>();
    frames(1);
    store.setInt(keys::TargetsValue, 20);
    s->call("shootBtnPopup");
    seconds(11);
    EXPECT_FALSE(offer->activeSelf()) << "the bought limit needs no offer";
    // The press made with the larger limit must not use up the single offer, which the second
    // press below still needs.
    EXPECT_TRUE(s->once3);

    store.setInt(keys::TargetsValue, 3);
    s->call("shootBtnPopup");
    seconds(9.9);
    EXPECT_FALSE(offer->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(offer->activeSelf());
    // Hidden by hand, so that a second offer would be visible as the panel turning active again.
    offer->setActive(false);
    s->call("shootBtnPopup");
    seconds(11);
    EXPECT_FALSE(offer->activeSelf()) << "once per mission";
}

TEST_F(LevelScriptsTest, Level4RevealsTheShootControlAtExactlyThreeLocks) {
    auto* s = script<Level4Manager>();
    auto* player = track(object("Fighter"))->addComponent<TargetLocksDouble>();
    s->P_Controler = player;
    GameObject* shoot = track(object("ShootBtn"));
    shoot->setActive(false);
    s->ShootBtn = shoot;
    frames(1);
    // 4 is in the list because the control appears on exactly three locks, not on three or more:
    // more locks than that do not reveal it either.
    for (int locks : {1, 2, 4}) {
        player->locks = locks;
        frames(1);
        EXPECT_FALSE(shoot->activeSelf()) << locks;
    }
    player->locks = 3;
    frames(1);
    EXPECT_TRUE(shoot->activeSelf());
    EXPECT_FALSE(s->once2);
    // Empty because script() filled three of the references this level asks for and the lines
    // above filled P_Controler and ShootBtn.
    EXPECT_TRUE(s->unsetReferences().empty());
}

TEST_F(LevelScriptsTest, TypingPanelHidesFiveSecondsAfterStart) {
    script<Level1Manager>();
    frames(1);
    seconds(4.9);
    EXPECT_TRUE(panel->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(panel->activeSelf());

    reset();
    script<Level12Manager>();
    seconds(6);
    EXPECT_TRUE(panel->activeSelf()) << "its panel stays until the outcome";
}

TEST_F(LevelScriptsTest, WatchedUnitsDecideWhenDestroyedOrRemoved) {
    // The captain's win stops the enemies but not the rocket shooters.
    auto* six = script<Level6Manager>();
    auto* captain = enemy("Captain");
    six->EnemyCaptain = captain;
    // Runs with the captain alive first, to show that a set reference alone decides nothing.
    frames(2);
    EXPECT_TRUE(six->once);
    captain->destroyedFlag = true;
    frames(1);
    EXPECT_TRUE(six->isInvoking("LevelComplete"));
    EXPECT_TRUE(stopAll);
    EXPECT_FALSE(rockets);
    EXPECT_FALSE(glass);

    // A removed tower reads as destroyed.
    reset();
    auto* eight = script<Level8Manager>();
    auto* tower = enemy("Tower");
    eight->Tower = tower;
    // The script sees the tower standing before it is removed. Its reference was set and then lost
    // its object, unlike the store below, which was never set.
    frames(2);
    world.destroy(tower->gameObject());
    frames(2);
    EXPECT_TRUE(eight->isInvoking("LevelComplete"));
    EXPECT_TRUE(stopAll && rockets);

    // A never-set store is not a destroyed one.
    reset();
    auto* sixteen = script<Level16Manager>();
    seconds(1);
    EXPECT_TRUE(sixteen->once);
    auto* weapons = enemy("Weapon Store");
    sixteen->WeaponStore = weapons;
    weapons->destroyedFlag = true;
    seconds(0.25);
    EXPECT_TRUE(sixteen->isInvoking("MissionComplete"));
}

TEST_F(LevelScriptsTest, ReachingTheTriggerFailsAtOnceForTheRightBody) {
    struct Case {
        const char* name;
        std::function<LevelScript*()> make;
        const char* body;
        const char* tag;
        bool rocketsStop;
    };
    // Level9's body is untagged, so it has to be known by its name, while the other rows carry a
    // tag of their own. Level6 is the one script here that leaves the rocket flag alone.
    const std::vector<Case> cases = {
        {"Level6", [&] { return script<Level6Manager>(); }, "Tank 1", "Tank", false},
        {"Level7", [&] { return script<Level7Manager>(); }, "Soldier", "Human", true},
        {"Level9", [&] { return script<Level9Manager>(); }, "EnemyTank2Captain", "Untagged", true},
        {"Level19", [&] { return script<Level19Manager>(); }, "Heli 1", "Heli", true},
        {"Level20", [&] { return script<Level20Manager>(); }, "Shield", "Sheild", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        LevelScript* s = c.make();
        frames(1);
        enter(*s, "Crate", "Metal");
        EXPECT_TRUE(s->once);
        enter(*s, c.body, c.tag);
        EXPECT_TRUE(GameManager::GameOver);
        EXPECT_TRUE(stopAll);
        EXPECT_EQ(rockets, c.rocketsStop);
        EXPECT_FALSE(glass);
        EXPECT_TRUE(sounding("gameover"));
        // Takes the flag down so that a second entry of the same body would show if it raised it
        // again.
        GameManager::GameOver = false;
        enter(*s, c.body, c.tag);
        EXPECT_FALSE(GameManager::GameOver) << "decided once";
    }
}

TEST_F(LevelScriptsTest, ATriggerVolumeMeetsAUnitWalkingIn) {
    auto* s = script<Level7Manager>();
    // Both sides get real colliders here and the contact comes from the world's frames, not from
    // enter(). The soldier starts 30 units away and is then moved onto the trigger.
    s->gameObject().addComponent<BoxCollider>()->isTrigger = true;
    GameObject* soldier = track(object("Soldier", {30, 0, 0}, "Human"));
    soldier->addComponent<BoxCollider>();
    frames(2);
    EXPECT_FALSE(GameManager::GameOver);
    soldier->transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_TRUE(GameManager::GameOver);
}

TEST_F(LevelScriptsTest, Level10EscortClearsOnArrivalAndFailsFiveSecondsAfterTheLoss) {
    auto* s = script<Level10Manager>();
    frames(1);
    // The escort's tank carries no tag of its own here, so the script must know it by name.
    enter(*s, "FriendTank");
    EXPECT_TRUE(GameManager::LevelCleared) << "raised at once";
    EXPECT_TRUE(stopAll && rockets);
    EXPECT_TRUE(sounding("complete"));

    reset();
    auto* lost = script<Level10Manager>();
    frames(1);
    // Sets the static loss flag directly, with no tank in the scene. Unlike the arrival, which
    // clears at once, the loss goes through a delayed call, bracketed below at 4.9 and 5.1
    // seconds.
    tankLost = true;
    frames(1);
    EXPECT_TRUE(lost->isInvoking("GameOver"));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(glass);
    seconds(4.9);
    EXPECT_FALSE(GameManager::GameOver);
    seconds(0.2);
    EXPECT_TRUE(GameManager::GameOver);
}

TEST_F(LevelScriptsTest, Level19ReleasesItsHelicoptersAfterFifteenSeconds) {
    auto* s = script<Level19Manager>();
    s->HeliNum = 2;
    auto* a = enemy("Heli A");
    auto* b = enemy("Heli B");
    s->Helies = {a, b};
    frames(1);
    // Together with the starting frame this stays just short of 15 seconds, and the next 0.2 go
    // past it.
    seconds(14.9);
    EXPECT_TRUE(a->doNotLookat && b->doNotLookat);
    seconds(0.2);
    EXPECT_FALSE(a->doNotLookat);
    EXPECT_FALSE(b->doNotLookat);
    EXPECT_EQ(s->objectiveTargets().size(), 2u);
}

TEST_F(LevelScriptsTest, TimeLimitStopsTheCountingScriptBesideIt) {
    auto* s = script<Level13Manager>();
    // Gives the script an open target, since without one it would clear at its first check, before
    // the one-second limit runs out.
    s->HumanNum = 1;
    auto* limit = s->gameObject().addComponent<TimeMission>();
    limit->TimeMissionBool = true;
    limit->MissionTimeInSec = 1.0f;
    seconds(1.2);
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_FALSE(s->enabled());
    // The missing kill arrives only after the time is up. The script has been disabled by then and
    // must not count it, or the mission would be both lost and won.
    GameManager::Human_killed = 1;
    seconds(1);
    EXPECT_TRUE(s->once) << "the run-out mission is not cleared after all";
    EXPECT_FALSE(sounding("complete"));
}

TEST_F(LevelScriptsTest, ScriptsNameTheReferencesTheirSceneLeftUnset) {
    auto* bare = track(object("Bare"))->addComponent<Level4Manager>();
    // The comparison includes the order, so the names must be reported in this sequence.
    EXPECT_EQ(bare->unsetReferences(),
              (std::vector<std::string>{"TypingMenu", "SoundSource", "IncreaseTargetMenu",
                                        "P_Controler", "ShootBtn"}));
    frames(1);
    EXPECT_TRUE(logged("[Level4Manager] P_Controler is not set on Bare"));

    auto* six = script<Level6Manager>();
    // The field accepts a Menu, but a component that is no IObjectiveEnemy is reported just like
    // an empty reference.
    six->EnemyCaptain = track(object("Statue"))->addComponent<Menu>();
    EXPECT_EQ(six->unsetReferences(), std::vector<std::string>{"EnemyCaptain"})
        << "an object without an enemy unit cannot be the objective";
    auto* captain = enemy("Captain");
    six->EnemyCaptain = captain;
    EXPECT_TRUE(six->unsetReferences().empty());
    EXPECT_EQ(six->objectiveTargets(), std::vector<const GameObject*>{&captain->gameObject()});

    auto* nineteen = script<Level19Manager>();
    // An empty helicopter list counts as unset too.
    EXPECT_EQ(nineteen->unsetReferences(), std::vector<std::string>{"Helies"});
    auto* thirtySix = track(object("Tower Script"))->addComponent<Level36Manager>();
    // Nothing is filled in on this script, yet only Tower is reported, so its other references,
    // TowerEffect among them, are optional.
    EXPECT_EQ(thirtySix->unsetReferences(), std::vector<std::string>{"Tower"});
    EXPECT_TRUE(thirtySix->objectiveTargets().empty()) << "its tower falls by itself";
}

TEST_F(LevelScriptsTest, Level36TowerFallsWithItsEffect) {
    auto* s = track(object("Mission Script"))->addComponent<Level36Manager>();
    // Held as a Ref, because the script destroys the tower and a bare pointer could not be tested
    // afterwards.
    Ref<GameObject> tower = track(object("Tower"));
    GameObject* dust = track(object("Dust"));
    dust->setActive(false);
    s->Tower = tower.get();
    s->TowerEffect = dust;
    frames(1);
    GameManager::Tanks_destroyed = 3;
    frames(2);
    EXPECT_FALSE(tower);
    EXPECT_TRUE(dust->activeSelf());
    // Falling towers are no freeze: neither stop flag is set and the glass flag keeps its resting
    // value.
    EXPECT_FALSE(stopAll || rockets);
    EXPECT_TRUE(glass);
}

} // namespace
} // namespace kv::test
