/*
 * Checks the map and marker displays: icons placed on a small map by world position, markers that
 * move to the border of a view area when their target leaves it, and a radar sweep that turns by
 * frame. World tests set the component's references, run frames and read the anchored position,
 * rotation and visibility of the icons. The border rule is a static function and is tested on its
 * own, without a world.
 */
#include "game/GameWorldFixture.h"

#include "opponents/MiniMapKLV.h"
#include "opponents/RotateRadar.h"
#include "opponents/SimpleMiniMap.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kv::test {
namespace {

using MinimapTest = GameWorldFixture;

// Makes an icon with the RectTransform that anchored() reads, as it dereferences that component
// without a check.
Image* icon(const std::string& name) {
    GameObject* o = GameObject::create(name);
    o->addComponent<RectTransform>();
    return o->addComponent<Image>();
}

Vector2 anchored(const Image* i) {
    return i->getComponent<RectTransform>()->anchoredPosition();
}

TEST_F(MinimapTest, PlacesIconsByWorldXZScaledToThePanelAndTurnsThemWithTheHeading) {
    GameObject* panel = object("MiniMap");
    panel->addComponent<RectTransform>()->setSizeDelta({200, 200});
    auto* map = panel->addComponent<SimpleMiniMap>();
    // A 1000-unit terrain on a 200-unit panel scales by 0.2: the player at x 250, z -500 lands on
    // (50, -100) and the tank on (-20, 80). Height is ignored.
    map->terrainScale = {1000, 1000};
    GameObject* player = object("Player", {250, 30, -500});
    player->transform().setEulerAngles({0, 90, 0});
    map->player = player;
    map->playerIcon = icon("PlayerIcon");
    GameObject* tank = object("Tank", {-100, 0, 400});
    map->targets.push_back({tank, icon("TankIcon")});
    frames(1);
    EXPECT_EQ(anchored(map->playerIcon.get()), Vector2(50, -100));
    // The icon turns the opposite way round z: a heading of 90 gives -90, read back as 270.
    EXPECT_NEAR(map->playerIcon->transform().localEulerAngles().z, 270.0f, 1e-3f);
    EXPECT_EQ(anchored(map->targets[0].icon.get()), Vector2(-20, 80));
    EXPECT_EQ(map->mmScale, Vector2(200, 200));
}

TEST(MiniMapKLVPlacement, BorderKeepsTheInsideIconAndBeyondPinsTheMarkerToTheBorder) {
    struct Case {
        Vector2 local;
        bool outside;
        Vector2 at;
    };
    // The position is judged as a fraction of the area, with 0.5 on either axis still inside.
    // Beyond that each axis is clamped by itself: 200.5 / 400 is just over 0.5, so x becomes 200
    // while y stays 10, and (900, 600) ends in the corner (200, 150).
    const Case cases[] = {
        {{0, 0}, false, {0, 0}},           {{200, 0}, false, {200, 0}}, // |u| = 0.5 exactly
        {{0, -150}, false, {0, -150}},                                  // |v| = 0.5 exactly
        {{200.5f, 10}, true, {200, 10}},                                // just beyond
        {{900, 600}, true, {200, 150}},                                 // a corner
        {{-50, -1000}, true, {-50, -150}}, // below: slides along the bottom edge
    };
    for (const Case& c : cases) {
        const MiniMapKLV::Placement p = MiniMapKLV::placement(c.local, {400, 300});
        EXPECT_EQ(p.outside, c.outside) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(p.anchored.x, c.at.x, 1e-3f) << c.local.x << "," << c.local.y;
        EXPECT_NEAR(p.anchored.y, c.at.y, 1e-3f) << c.local.x << "," << c.local.y;
    }
}

// Fixture with a camera at the origin and a 400 x 300 view area in the middle of a 1280 x 720
// screen, so the borders lie 200 to the sides and 150 above and below the centre.
class MarkerTest : public GameWorldFixture {
protected:
    MarkerTest() {
        camera = object("Camera")->addComponent<Camera>();
        camera->setPixelSize(1280, 720);
        GameObject* area = object("ViewArea");
        auto* rect = area->addComponent<RectTransform>();
        rect->setSizeDelta({400, 300});
        rect->setAnchoredPosition({640, 360}); // the screen's centre
        GameObject* layer = object("Markers");
        layer->addComponent<RectTransform>();
        markers = layer->addComponent<MiniMapKLV>();
        markers->mainCamera = camera;
        markers->viewArea = rect;
        markers->dummyIcon = icon("Dummy");
    }
    void add(GameObject* target) { markers->targets.push_back({target, icon("In"), icon("Out")}); }
    // Looks at the icon's object, not at whether the Image component is enabled; the marker code
    // uses both ways of hiding.
    static bool shown(const Ref<Image>& i) { return i->gameObject().activeSelf(); }

    Camera* camera = nullptr;
    MiniMapKLV* markers = nullptr;
};

TEST_F(MarkerTest, TargetInViewShowsItsIconAndOneOffScreenItsBorderMarker) {
    add(object("Ahead", {0, 0, 10}));
    add(object("Aside", {100, 0, 10}));
    // The references are taken after both adds, since adding a target may move the ones already
    // stored.
    const MiniMapKLV::Target& ahead = markers->targets[0];
    const MiniMapKLV::Target& aside = markers->targets[1];
    // The border marker shows the target's own heading with the sign reversed: 30 becomes -30,
    // read back as 330.
    aside.transform->transform().setEulerAngles({0, 30, 0});
    frames(1);
    EXPECT_TRUE(shown(markers->targets[0].icon));
    EXPECT_FALSE(shown(markers->targets[0].outScreenIcon));
    EXPECT_NEAR(anchored(ahead.icon.get()).x, 0.0f, 1e-3f);
    EXPECT_FALSE(shown(markers->targets[1].icon));
    EXPECT_TRUE(shown(markers->targets[1].outScreenIcon));
    // A target 100 to the side and 10 ahead is about 84 degrees off the view axis, so its marker
    // is pinned to the right border, half of 400.
    EXPECT_NEAR(anchored(aside.outScreenIcon.get()).x, 200.0f, 1e-3f);
    EXPECT_NEAR(aside.outScreenIcon->transform().localEulerAngles().z, 330.0f, 1e-2f);
}

TEST_F(MarkerTest, InactiveTargetDisablesBothIconsAndARemovedOneHidesThemForGood) {
    GameObject* sleeping = object("Sleeping", {0, 0, 10});
    GameObject* doomed = object("Doomed", {0, 0, 10});
    add(sleeping);
    add(doomed);
    sleeping->setActive(false);
    frames(1);
    // A sleeping target may wake again, so its images are disabled while their objects are left
    // alone. A removed target instead has its icon objects deactivated.
    EXPECT_FALSE(markers->targets[0].icon->enabled());
    EXPECT_FALSE(markers->targets[0].outScreenIcon->enabled());

    world.destroy(*doomed);
    // Several frames run after the removal to show that the message is logged once and not
    // repeated every frame.
    frames(3);
    EXPECT_FALSE(shown(markers->targets[1].icon));
    EXPECT_FALSE(shown(markers->targets[1].outScreenIcon));
    EXPECT_EQ(log->count("[MiniMapKLV] The target of marker 1 on Markers is gone; its markers "
                         "stay hidden"),
              1);
}

TEST_F(MinimapTest, RadarTurnsOneDegreePerFrame) {
    GameObject* sweep = object("Sweep");
    sweep->addComponent<RotateRadar>();
    // The first frame already turns the sweep, so 1 + 30 frames give 31 degrees.
    frames(1);
    frames(30);
    EXPECT_NEAR(sweep->transform().eulerAngles().y, 31.0f, 1e-3f);
}

} // namespace
} // namespace kv::test
