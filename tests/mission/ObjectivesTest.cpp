/*
 * Tests the small components around a mission's objective: the typed briefing, the shop offer, the
 * time limit, the gate that enemies must not reach, and panels and effects that go away by
 * themselves. Most tests build bare objects in the fixture's world and advance it by frames or
 * seconds, checking just before and just after the moment something is due. LevelTriggerTest adds
 * a ready-made gate, and LevelFailedTest uses MissionFixture because it needs a running mission
 * controller and captured analytics.
 */
#include "MissionFixture.h"
#include "game/GameWorldFixture.h"

#include "game/IEnemyUnit.h"
#include "game/Menu.h"
#include "game/MissionStops.h"
#include "game/ProgressKeys.h"
#include "mission/DeactivateTime.h"
#include "mission/DestroyMe.h"
#include "mission/Escape_RecieveMsg.h"
#include "mission/IncreaseTargetValue.h"
#include "mission/LevelCompleteTrigger.h"
#include "mission/LevelFailed.h"
#include "mission/SpriteDragScript.h"
#include "mission/TimeMission.h"
#include "mission/Typing.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"

namespace kv::test {
namespace {

// An enemy that reached a trigger, counting its destructions.
class EnemyDouble : public Behaviour, public IEnemyUnit {
    KV_COMPONENT(EnemyDouble, Behaviour)
public:
    int destroyed = 0;
    // Only counts and leaves the object alive, so a test can send the same enemy into the trigger
    // again.
    void Destroy_Me() override { ++destroyed; }
};
KV_REGISTER(EnemyDouble) {}

class ObjectivesTest : public GameWorldFixture {
protected:
    // The objective panel's text with its typing sound.
    Typing* typing(const std::string& objective) {
        // Stored before Typing is added, so the text is there whenever the component comes to read
        // it.
        store.setString(keys::LevelObjective, objective);
        GameObject* panel = object("Objective");
        panel->addComponent<Text>();
        auto* sound = panel->addComponent<AudioSource>();
        sound->clip =
            std::make_shared<AudioClip>("typing", 44100, 1, std::vector<float>(44100, 0.0f));
        // The clip is one second of silence. Looping keeps it playing past its end, so when
        // isPlaying turns false it is because something stopped it.
        sound->loop = true;
        return panel->addComponent<Typing>();
    }
    static const std::string& shown(const Typing& t) { return t.getComponent<Text>()->text(); }
    static bool sounding(const Typing& t) { return t.getComponent<AudioSource>()->isPlaying(); }
};

TEST_F(ObjectivesTest, TypesTheObjectiveLetterByLetterAndRetypesItSixSecondsLater) {
    Typing* t = typing("Go!");
    // The first letter comes with the first frame, and each step of 0.11 s below is just long
    // enough for one more.
    frames(1);
    EXPECT_EQ(shown(*t), "G");
    EXPECT_TRUE(sounding(*t));
    seconds(0.11);
    EXPECT_EQ(shown(*t), "Go");
    seconds(0.11);
    EXPECT_EQ(shown(*t), "Go!");
    EXPECT_FALSE(sounding(*t)) << "the sound stops on the last letter";
    // Back at 0 for the next round, which is already scheduled under the name Repeat.
    EXPECT_EQ(t->count, 0);
    EXPECT_TRUE(t->isInvoking("Repeat"));
    // 5.9 s and then 0.2 s enclose the six seconds: the full text must stand until the end of the
    // first step and be cut back by the end of the second.
    seconds(5.9);
    EXPECT_EQ(shown(*t), "Go!");
    seconds(0.2);
    // About 0.1 s into the new round the second letter may or may not have come, so both states
    // pass.
    EXPECT_TRUE(shown(*t) == "G" || shown(*t) == "Go") << "retyped from the start: " << shown(*t);
    EXPECT_TRUE(sounding(*t));
    seconds(0.3);
    EXPECT_EQ(shown(*t), "Go!");
}

TEST_F(ObjectivesTest, EmptyAndOneCharacterObjectives) {
    Typing* empty = typing("");
    // The sound is stopped and the repeat scheduled on the last letter. An empty text has no last
    // letter, so neither happens.
    frames(2);
    EXPECT_EQ(shown(*empty), "");
    EXPECT_FALSE(empty->isInvoking("Repeat"));
    EXPECT_TRUE(sounding(*empty)) << "nothing stops the sound the first frame started";

    // Here the first letter is also the last, so one frame starts the sound, stops it and
    // schedules the repeat.
    Typing* one = typing("X");
    frames(1);
    EXPECT_EQ(shown(*one), "X");
    EXPECT_FALSE(sounding(*one));
    EXPECT_TRUE(one->isInvoking("Repeat"));
}

TEST_F(ObjectivesTest, CountsTextInSixteenBitUnits) {
    EXPECT_EQ(Typing::utf16Length(""), 0);
    EXPECT_EQ(Typing::utf16Length("Tank"), 4);
    // Seven bytes but five units: three for Pan and one for each accented letter.
    EXPECT_EQ(Typing::utf16Length("Pan\xC3\xA7\xC3\xA9"), 5); // two letters of two bytes
    // The literal is split because a hex escape takes in every hex digit that follows, and the
    // letter a is one. The character beyond the basic plane counts as a pair of units, so 2 + 1 =
    // 3.
    EXPECT_EQ(Typing::utf16Length("\xF0\x9F\x9A\x81"
                                  "a"),
              3); // one beyond the basic plane
    // 1 + 2 = 3 units, as many as in "Go!", yet the text is complete after one interval instead of
    // two. The pair is typed in one step, so no half character is ever left on the panel.
    Typing* t = typing("\xE2\x9C\x88"
                       "\xF0\x9F\x9A\x81"); // three bytes, then four
    frames(1);
    EXPECT_EQ(t->count, 2);
    seconds(0.11);
    EXPECT_EQ(shown(*t), "\xE2\x9C\x88"
                         "\xF0\x9F\x9A\x81");
    EXPECT_EQ(t->count, 0);
    EXPECT_TRUE(t->isInvoking("Repeat"));
}

TEST_F(ObjectivesTest, LockLimitOfferNeedsMoreThanItsPrice) {
    struct Case {
        int money;
        bool bought;
    };
    // The price is 50000, and the middle case holds exactly that: having the price is not enough,
    // there must be something left over.
    for (const Case c : {Case{49999, false}, Case{50000, false}, Case{50001, true}}) {
        // Wiped for each case, so that hasKey below speaks of this purchase alone.
        store.deleteAll();
        store.setInt(keys::Money, c.money);
        GameObject* shop = object("Shop");
        shop->setActive(false);
        GameObject* offer = object("Offer");
        offer->addComponent<Menu>();
        auto* buy = offer->addComponent<IncreaseTargetValue>();
        buy->Store_Menu = shop->addComponent<Menu>();
        buy->SpendMoney();
        // The shop starts hidden. A refusal opens it and leaves the offer showing, while a
        // purchase closes the offer and keeps the shop shut.
        EXPECT_EQ(shop->activeSelf(), !c.bought) << c.money;
        EXPECT_EQ(offer->activeSelf(), !c.bought) << c.money;
        // 50001 - 50000 = 1. The default of -1 tells a missing key apart from an empty purse.
        EXPECT_EQ(store.getInt(keys::Money, -1), c.bought ? 1 : c.money);
        EXPECT_EQ(store.hasKey(keys::TargetsValue), c.bought) << c.money;
        if (c.bought) {
            EXPECT_EQ(store.getInt(keys::TargetsValue, 0), 20);
        }
    }
}

TEST_F(ObjectivesTest, TimeLimitFailsOnlyOncePastItsSeconds) {
    // 1/64 s frames add up to exactly 60 s.
    world.setClock(std::make_unique<SimulatedClock>(64.0));
    auto* limit = object("Timer")->addComponent<TimeMission>();
    limit->TimeMissionBool = true;
    limit->MissionTimeInSec = 60.0f;
    // 60 x 64 = 3840 frames. A 64th of a second is exact in binary, so the sum carries no rounding
    // error and the test can stand right on the limit.
    frames(3840);
    EXPECT_FLOAT_EQ(limit->timer, 60.0f);
    EXPECT_FALSE(GameManager::GameOver) << "at exactly 60 s the mission goes on";
    frames(1);
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_FALSE(limit->TimeMissionBool);
    // Once it has fired, the limit switches itself off, and its clock must stand still from then
    // on.
    const float stopped = limit->timer;
    frames(5);
    EXPECT_EQ(limit->timer, stopped);
}

// Sets up a gate that watches for the tag Tank, together with the typing panel it closes. Tests
// can call the gate's collision handler directly through hit() or let the physics find the
// contact.
class LevelTriggerTest : public ObjectivesTest {
protected:
    LevelTriggerTest() {
        panel = object("TypingPanel");
        auto* box = object("Gate")->addComponent<BoxCollider>();
        trigger = box->gameObject().addComponent<LevelCompleteTrigger>();
        trigger->Tag = "Tank";
        trigger->TypingMenu = panel;
    }
    void hit(GameObject* body) {
        // Only the body is filled in; there is no contact data, so a handler that came to need it
        // would have to be given it here.
        Collision c;
        c.gameObject = body;
        trigger->onCollisionEnter(c);
    }

    // References to the static flags themselves, so the tests read the values as they are after
    // the hit. The local names say what each flag governs, which the static names do not.
    bool& stopAll = MissionStops::StopAll;
    bool& rockets = MissionStops::stop;
    bool& glass = MissionStops::once;
    GameObject* panel = nullptr;
    LevelCompleteTrigger* trigger = nullptr;
};

TEST_F(LevelTriggerTest, FirstEnemyOfItsTagFailsTheMissionStopsTheFightingAndIsDestroyed) {
    // Lets the gate start before anything touches it.
    frames(1);
    GameObject* jeep = object("Jeep", {}, "Human");
    jeep->addComponent<EnemyDouble>();
    hit(jeep);
    EXPECT_FALSE(GameManager::GameOver) << "another tag passes";

    GameObject* tank = object("Tank", {}, "Tank");
    auto* enemy = tank->addComponent<EnemyDouble>();
    hit(tank);
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(stopAll);
    EXPECT_TRUE(rockets);
    // This flag works the other way round: it falls when the fight is stopped, while the two above
    // rise.
    EXPECT_FALSE(glass);
    EXPECT_EQ(enemy->destroyed, 1);
    EXPECT_FALSE(trigger->once);

    // The effects of the first hit are undone by hand; otherwise a second firing could not be told
    // from the first. The trigger's own flag stays down, which is what keeps it quiet.
    GameManager::GameOver = false;
    panel->setActive(true);
    hit(tank);
    EXPECT_FALSE(GameManager::GameOver) << "a fired trigger stays quiet";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(enemy->destroyed, 1);
}

TEST_F(LevelTriggerTest, ABodyWithoutAnEnemyUnitIsToldAndStillFailsTheMission) {
    frames(1);
    GameObject* crate = object("Crate", {}, "Tank");
    // The tag alone decides the mission. The missing enemy unit costs just the destruction, which
    // is replaced by a log line.
    hit(crate);
    EXPECT_TRUE(logged(
        "[LevelCompleteTrigger] Crate reached the trigger without an enemy unit to destroy"));
    EXPECT_TRUE(GameManager::GameOver);
}

TEST_F(LevelTriggerTest, AsATriggerColliderItCatchesUnitsThatWalkByTheirTransform) {
    // From here the contact comes as an overlap found by the physics, not through hit().
    trigger->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* tank = object("Tank", {30, 0, 0}, "Tank");
    tank->addComponent<BoxCollider>();
    auto* enemy = tank->addComponent<EnemyDouble>();
    // Frames with the tank still 30 units away show that the gate does not fire on its mere
    // presence.
    frames(2);
    EXPECT_FALSE(GameManager::GameOver);
    // Placed by its transform, with no body added to it, so the overlap must be noticed without
    // one.
    tank->transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_EQ(enemy->destroyed, 1);
}

TEST_F(ObjectivesTest, PanelClosesWithTheBackKeyOrItsButtonAndWithoutAPanelSaysSo) {
    InputSystem& input = InputSystem::ensure(world);
    GameObject* panel = object("Help");
    panel->addComponent<Menu>();
    panel->addComponent<Escape_RecieveMsg>();
    frames(1);
    // The key goes through the input system, so the component has to pick it up in its own frame;
    // the second half calls the handler directly, as a button would.
    input.pressKey(KeyCode::Escape);
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
    input.releaseKey(KeyCode::Escape);

    GameObject* bare = object("Bare");
    // Without a Menu there is nothing to close, so the object stays active and the log names it.
    bare->addComponent<Escape_RecieveMsg>()->EscapeIsClicked();
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_TRUE(logged("[Escape_RecieveMsg] No Menu panel on Bare"));
}

TEST_F(ObjectivesTest, NoticesHideAfterTheirTimeEachTimeTheyAreShownAndEffectsRemoveThemselves) {
    GameObject* notice = object("Notice");
    notice->addComponent<DeactivateTime>();
    seconds(1.9);
    EXPECT_TRUE(notice->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(notice->activeSelf());
    // Showing the notice again must start a fresh two seconds; a timer that ran just once would
    // leave it on screen.
    notice->setActive(true);
    seconds(2.1);
    EXPECT_FALSE(notice->activeSelf());

    GameObject* smoke = object("Smoke");
    smoke->addComponent<DestroyMe>()->destroy_time = 3.0f;
    // The Ref turns false once the object is destroyed, when the plain pointer may no longer be
    // used.
    Ref<GameObject> alive(smoke);
    seconds(2.9);
    EXPECT_TRUE(alive);
    seconds(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(ObjectivesTest, DraggedPictureFollowsThePointerAndItsAreaRemovesWhatIsTaggedFinish) {
    GameObject* picture = object("Picture", {0, 0, 0});
    auto* area = picture->addComponent<BoxCollider>();
    area->size = {40, 40, 0.1f}; // thin: a flat area in the canvas's pixel space
    area->isTrigger = true;
    auto* drag = picture->addComponent<SpriteDragScript>();
    // Goal and wall stand 100 units apart. Along y the picture reaches 20 from its centre and each
    // target 10, so it touches one within 30 units and never both at once.
    GameObject* goal = object("Goal", {300, 200, 0}, "Finish");
    goal->addComponent<BoxCollider>()->size = {20, 20, 0.1f};
    GameObject* wall = object("Wall", {300, 100, 0}, "Respawn");
    wall->addComponent<BoxCollider>()->size = {20, 20, 0.1f};
    Ref<GameObject> goalRef(goal);
    frames(2);

    PointerEventData data;
    data.position = {300, 100};
    drag->onDrag(data);
    // Gives the physics time to report the overlap at the new place.
    frames(2);
    EXPECT_EQ(picture->transform().position(), Vector3(300, 100, 0));
    EXPECT_TRUE(logged("Respawn"));
    // Whatever the picture enters has its tag logged, but this tag does not lead to removal.
    EXPECT_TRUE(wall->activeSelf());

    data.position = {300, 200};
    drag->onDrag(data);
    frames(2);
    EXPECT_TRUE(logged("Finish"));
    EXPECT_FALSE(goalRef);
}

TEST(LevelFailedTest, FailsSevenSecondsAfterItStartsUnlessTheMissionWasClearedFirst) {
    {
        MissionFixture m({3});
        m.startMission(3);
        GameObject::create("Failer")->addComponent<LevelFailed>();
        m.world.runSeconds(6.9);
        EXPECT_FALSE(GameManager::GameOver);
        m.world.runSeconds(0.2);
        EXPECT_TRUE(GameManager::GameOver);
        // Raising the flag is all that LevelFailed does here; the event is sent when the
        // controller handles it in the next frame.
        m.world.frame();
        ASSERT_FALSE(m.analytics->events.empty());
        EXPECT_EQ(m.analytics->events.back().name, "gameOver");
    }
    {
        // A second fixture resets the static flags and starts with empty analytics, so the first
        // half leaves no trace.
        MissionFixture m({3});
        m.startMission(3);
        GameObject::create("Failer")->addComponent<LevelFailed>();
        m.world.runSeconds(1.0);
        // Cleared after one second, well before the failure is due.
        m.end(true);
        // 1 + 7 = 8 s, past the failure's seven. GameOver is still raised, so the missing event
        // shows that the controller no longer acts on it.
        m.world.runSeconds(7.0);
        EXPECT_TRUE(GameManager::GameOver);
        for (const auto& e : m.analytics->events)
            EXPECT_NE(e.name, "gameOver") << "the cleared mission stays cleared";
    }
}

} // namespace
} // namespace kv::test
