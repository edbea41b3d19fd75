/*
 * Checks the smaller combat behaviours one by one, each with a few objects built on the spot. A
 * test sets public fields and then either lets the world run or calls the engine callback itself,
 * as with onCollisionEnter and onGUI. Damage travels as an ApplyDamage message, which DamageTaker
 * records so that its content can be compared. Blasts are copies that share their asset's name, so
 * searches through world.objects() have to leave the asset out.
 */
#include "CombatFixture.h"

#include "combat/Damage.h"
#include "combat/Grenade.h"
#include "combat/Indicator.h"
#include "combat/MaterialScroling.h"
#include "combat/RayShoot.h"
#include "combat/RotatePlayer.h"
#include "game/Messages.h"
#include "opponents/WaypointGizmos.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ObjectBuilder.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace kv::test {
namespace {

// Answers "ApplyDamage" and keeps what it got.
class DamageTaker : public Behaviour {
    KV_COMPONENT(DamageTaker, Behaviour)
public:
    void ApplyDamage(const DamagePackage& p) { got.push_back(p); }
    std::vector<DamagePackage> got;
};
// Ties the message to the method. RayShoot does not know this type, so without the entry the shot
// would reach nothing here.
KV_REGISTER(DamageTaker) {
    t.receive(Messages::ApplyDamage, &DamageTaker::ApplyDamage);
}

using SmallCombatPiecesTest = CombatFixture;

TEST_F(SmallCombatPiecesTest, AGrenadeBlowsUpOnAnythingButAircraft) {
    GameObject* blast = asset("Blast");
    // The order matters: blasts add up over the loop, so the two aircraft, which must leave none,
    // come before the ground.
    for (const char* tag : {"Jet", "Heli", "Ground"}) {
        SCOPED_TRACE(tag);
        GameObject* g = object("Grenade", "Untagged", {3, 4, 5});
        g->addComponent<Grenade>()->Explode = Template(blast);
        // The grenade may be destroyed in the next frame, so its fate is asked through a Ref and
        // not through `g`.
        Ref<GameObject> grenade = g;
        GameObject* other = object("Other", tag);
        // Called directly, so neither object needs a collider or has to move.
        g->getComponent<Grenade>()->onCollisionEnter(touch(*other));
        world.frame();
        const bool aircraft = std::string(tag) != "Ground";
        EXPECT_EQ(gone(grenade), !aircraft);
        EXPECT_EQ(live("Blast"), aircraft ? 0 : 1);
    }
    // The asset carries the same name but was never placed at the grenade, so it is skipped.
    for (GameObject* o : world.objects()) {
        if (o->name() == "Blast" && !o->isAsset()) {
            EXPECT_EQ(o->transform().position(), (Vector3{3, 4, 5}));
        }
    }
}

TEST_F(SmallCombatPiecesTest, ARayShotDamagesWhatItHitsLeavesItsBlastThereAndShrinksItsTrail) {
    GameObject* blastTemplate = asset("Blast");
    // The blast needs a Damage component so the test can see the shot's target tags arrive in it.
    blastTemplate->addComponent<Damage>();
    GameObject* wall = object("Wall", "Enemy", {0, 0, 50});
    wall->addComponent<BoxCollider>();
    auto* taker = wall->addComponent<DamageTaker>();
    GameObject* shooter = object("Shooter");
    world.frame();

    struct Case {
        Vector3 from;
        bool hits;
    };
    // The second shot runs parallel to the first but 10 units to the side, so it passes the wall
    // and ends at its full range of 200.
    for (Case c : {Case{{0, 0, 0}, true}, Case{{10, 0, 0}, false}}) {
        GameObject* shotObject = object("Shot", "Untagged", c.from);
        auto* trail = shotObject->addComponent<LineRenderer>();
        auto* shot = shotObject->addComponent<RayShoot>();
        shot->Explosion = Template(blastTemplate);
        shot->Owner = shooter;
        shot->Damage = 30;
        shot->Range = 200;
        shot->TargetTag = {"Tank"};
        shot->Trail = trail;
        Ref<GameObject> shotRef = shotObject;
        world.frame();
        if (c.hits) {
            EXPECT_NEAR(shot->AimPoint.z, 49.5f, 0.05f); // the wall's face, within the margin
            ASSERT_EQ(taker->got.size(), 1u);
            EXPECT_EQ(taker->got[0].Damage, 30);
            EXPECT_EQ(taker->got[0].Owner.get(), shooter);
        } else {
            EXPECT_EQ(shot->AimPoint, (c.from + Vector3{0, 0, 200}));
            // Still the one package from the first case.
            EXPECT_EQ(taker->got.size(), 1u) << "a miss damages nothing";
        }
        // Both cases must leave a blast: a hit at the wall, a miss at the end of its range.
        bool blastAtAim = false;
        for (GameObject* o : world.objects())
            if (o->name() == "Blast" && !o->isAsset() &&
                Vector3::distance(o->transform().position(), shot->AimPoint) < 1e-3f)
                blastAtAim =
                    o->getComponent<Damage>()->TargetTag == std::vector<std::string>{"Tank"};
        EXPECT_TRUE(blastAtAim) << "the blast takes the shot's target tags";
        // The far end of the trail lies 10000 units ahead whether or not the shot hit, and does
        // not depend on Range.
        EXPECT_EQ(trail->getPosition(1), (c.from + Vector3{0, 0, 10000}));
        const float before = trail->getPosition(0).z;
        world.frame();
        EXPECT_GT(trail->getPosition(0).z, before) << "the trail shrinks towards its far end";
        // The shot is destroyed during this run, so `shot` and `trail` must not be used after it.
        world.runSeconds(1.1);
        EXPECT_TRUE(gone(shotRef)) << "removed after its life";
    }
}

TEST_F(SmallCombatPiecesTest, AScrollingMaterialMovesItsMainTextureWithTheClock) {
    GameObject* water = object("Water");
    auto* renderer = water->addComponent<MeshRenderer>();
    auto* scroll = water->addComponent<MaterialScroling>();
    scroll->OffsetX = 1.0f;
    scroll->OffsetY = -2.0f;
    world.runSeconds(2.0);
    const float t = Time::time() * scroll->scrollSpeed;
    const Vector2 offset = renderer->material().getTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, t, 1e-4f);
    EXPECT_NEAR(offset.y, -2.0f * t, 1e-4f);
    // Guards the two checks above: with a scroll speed of zero they would pass without any
    // movement.
    EXPECT_GT(t, 0.9f);
}

TEST_F(SmallCombatPiecesTest, ASwayingObjectTurnsBackAtTenDegreesAndShowsTheFrameRate) {
    GameObject* o = object("Sway");
    // Starting at 90 keeps the swing of 80 to 100 clear of the jump between 0 and 360, so a plain
    // minimum and maximum will do.
    o->transform().setEulerAngles({0, 90, 0});
    auto* label = object("Fps")->addComponent<Text>();
    o->addComponent<RotatePlayer>()->FPS_text = label;
    float lowest = 90, highest = 90;
    // One minute at 50 frames per second, long enough to turn back at both ends.
    for (int i = 0; i < 50 * 60; ++i) {
        world.frame();
        const float yaw = o->transform().eulerAngles().y;
        lowest = std::min(lowest, yaw);
        highest = std::max(highest, yaw);
    }
    EXPECT_NEAR(highest, 100.0f, 0.1f);
    EXPECT_NEAR(lowest, 80.0f, 0.1f);
    // std::stof reads the leading number and ignores any text after it.
    EXPECT_NEAR(std::stof(label->text()), 50.0f, 0.5f) << "frames of 1/50 s";
}

// The crosshair at the centre and a marker over each enemy ahead and in range, in the
// indicator's opacity; the cockpit crosshair while the cockpit camera is on.
TEST_F(SmallCombatPiecesTest, TheIndicatorDrawsItsCrosshairAndAMarkerOverEachEnemyAhead) {
    // Puts the centre of the screen at (400, 300), from which the expected positions below are
    // worked out.
    Screen::setSize(800, 600);
    GameObject* eye = object("Main Camera", "MainCamera");
    eye->addComponent<Camera>();
    GameObject* fighter = object("Fighter");
    GameObject* cockpitObject = object("Cockpit");
    cockpitObject->transform().setParent(&fighter->transform());
    auto* cockpit = cockpitObject->addComponent<Camera>();
    // Off at first, so the outside crosshair is drawn until the cockpit camera is switched on.
    cockpit->setEnabled(false);
    auto* indicator = fighter->addComponent<Indicator>();
    indicator->TargetTag = {"Enemy"};
    indicator->NavTexture = {"marker"};
    indicator->Crosshair = "cross";
    indicator->Crosshair_in = "cross-in";
    indicator->CrosshairOffset = {10, 5};
    // Of these three only the first may get a marker: the second is behind the camera and the
    // third out of range.
    object("Ahead", "Enemy", {0, 0, 100});
    object("Behind", "Enemy", {0, 0, -100});
    object("TooFar", "Enemy", {0, 0, 900});
    world.frame();

    auto drawn = [&] {
        // Starts a new list, so each call returns only what this one onGUI drew.
        GUI::begin();
        indicator->onGUI();
        return GUI::drawList();
    };
    std::vector<GuiDraw> list = drawn();
    ASSERT_EQ(list.size(), 2u) << "the crosshair and one marker";
    EXPECT_EQ(list[0].texture, "cross");
    EXPECT_FLOAT_EQ(list[0].color.a, 0.7f);
    // Draw lists count from the bottom-left corner: the offset moves the crosshair down.
    EXPECT_FLOAT_EQ(list[0].rect.x + list[0].rect.width / 2, 410.0f);
    // The offset of (10, 5) gives 400 + 10 across and 300 - 5 up.
    EXPECT_FLOAT_EQ(list[0].rect.y + list[0].rect.height / 2, 295.0f);
    EXPECT_EQ(list[1].texture, "marker");
    // The enemy stands straight ahead, so its marker sits at the exact centre; the crosshair's
    // offset does not apply to it.
    EXPECT_NEAR(list[1].rect.x + list[1].rect.width / 2, 400.0f, 0.5f);
    EXPECT_NEAR(list[1].rect.y + list[1].rect.height / 2, 300.0f, 0.5f);

    cockpit->setEnabled(true);
    world.frame();
    list = drawn();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].texture, "cross-in");
    // Nothing assigned the cockpit camera to the indicator; it was found among the fighter's
    // children.
    EXPECT_EQ(indicator->cockpitCameras(), std::vector<GameObject*>{cockpitObject});

    indicator->Show = false;
    EXPECT_TRUE(drawn().empty());
    // The draw list is global, so it is left empty for the next test.
    GUI::begin();
}

// The markers scene content places (the aircraft markers, the mission timer marker, a named
// way-point) build from a scene description with their fields and do nothing while it runs.
TEST_F(SmallCombatPiecesTest, MarkersWithoutBehaviourBuildFromContentAndStayPut) {
    ContentProblems problems;
    ObjectBuilder builder("markers.json", problems, nullptr, false);
    builder.build(nlohmann::json::parse(R"([
        {"name": "Jet", "transform": {"position": [1, 2, 3]},
         "components": [{"type": "Plane_AI"}, {"type": "Plane_Player"}, {"type": "TimerMission"},
                        {"type": "WaypointGizmos",
                         "fields": {"wayPointName": "Gate", "wayPointOn": false}}]}])"),
                  "/objects");
    builder.activate();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front().text();
    world.runSeconds(1.0);
    GameObject* jet = Find::objectNamed("Jet");
    ASSERT_NE(jet, nullptr);
    // Exactly the four listed in the content; the transform is not counted among them.
    EXPECT_EQ(jet->components().size(), 4u);
    EXPECT_EQ(jet->getComponent<WaypointGizmos>()->wayPointName, "Gate");
    EXPECT_FALSE(jet->getComponent<WaypointGizmos>()->wayPointOn);
    EXPECT_EQ(jet->transform().position(), (Vector3{1, 2, 3}));
}

} // namespace
} // namespace kv::test
