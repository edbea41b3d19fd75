/*
 * Checks where rectangles land on the screen: built from anchors, pivot, size and scale, resized
 * by a canvas scaler, or carried along by a changing parent or screen. Cases build objects under a
 * canvas on the fixture's 1280 x 720 screen, change one thing, and compare screen corners with
 * numbers worked out by hand. Setters are expected to show in the corners at once, while changes
 * of screen size, scaler settings or a canvas's ancestors are followed by a frame before anything
 * is read. The last cases go the other way, from Transform moves or screen points back to anchored
 * or local coordinates.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransformUtility.h"

namespace kv::test {
namespace {

// Screen rectangle (min and max corner) of a laid-out object.
Rect screenRect(GameObject* o) {
    auto corners = o->getComponent<RectTransform>()->worldCorners();
    // Corners 0 and 2 are read as lower left and upper right, which holds for upright boxes with
    // positive scale. For a turned box these two points would not give its bounds.
    return Rect::minMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

class RectLayoutTest : public UiTest {};

TEST_F(RectLayoutTest, AnchorsPivotSizeAndScale) {
    struct Case {
        const char* what;
        // Anchors are fractions of the parent and the pivot a fraction of the box itself;
        // sizeDelta is added to the span between the anchors, so it is the plain size when both
        // anchors coincide.
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        float scale;
        Rect expected; // on the 1280 x 720 screen
    };
    // Stretched with margins: the anchors span 1280 x 720, sizeDelta takes off 20 and 40, and the
    // remaining 1260 x 680 sits centred, giving 10..1270 by 20..700. Pivot at the right end: the
    // box's lower right corner lies on the screen centre (640, 360), so it reaches left to 540 and
    // up to 410. Scaled: the pivot corner stays at (640, 360) and the doubled 200 x 100 box grows
    // up and right from it.
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {100, 50},
         {0, 0},
         1,
         Rect::minMaxRect(590, 335, 690, 385)},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 50},
         {10, 20},
         1,
         Rect::minMaxRect(10, 20, 110, 70)},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-10, -20},
         1,
         Rect::minMaxRect(1170, 650, 1270, 700)},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-20, -40},
         {0, 0},
         1,
         Rect::minMaxRect(10, 20, 1270, 700)},
        {"top bar",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 100},
         {0, 0},
         1,
         Rect::minMaxRect(0, 620, 1280, 720)},
        {"pivot at the right end",
         {.5f, .5f},
         {.5f, .5f},
         {1, 0},
         {100, 50},
         {0, 0},
         1,
         Rect::minMaxRect(540, 360, 640, 410)},
        {"scaled about its pivot",
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {0, 0},
         2,
         Rect::minMaxRect(640, 360, 840, 460)},
    };
    GameObject* root = canvas();
    for (const Case& c : cases) {
        // Zero position and size are placeholders; the setters below replace them and the box's
        // centred anchors.
        GameObject* o = box(root, c.what, {}, {});
        auto* rt = o->getComponent<RectTransform>();
        rt->setAnchors(c.anchorMin, c.anchorMax);
        rt->setPivot(c.pivot);
        rt->setSizeDelta(c.sizeDelta);
        rt->setAnchoredPosition(c.anchoredPosition);
        o->transform().setLocalScale({c.scale, c.scale, 1});
        // No frame runs between the setters and this read, so the corners have to be up to date
        // without a layout pass.
        EXPECT_EQ(screenRect(o), c.expected) << c.what;
        EXPECT_EQ(rt->anchoredPosition(), c.anchoredPosition) << c.what;
    }
}

TEST_F(RectLayoutTest, CanvasScalerFitsTheReferenceResolutionToTheScreen) {
    struct Case {
        const char* what;
        int width, height;
        ScaleMode mode;
        ScreenMatchMode match;
        // Weight between the two ratios: 0 takes the width's, 1 the height's. The Expand, Shrink
        // and constant-size rows expect results that do not depend on it.
        float matchWidthOrHeight;
        float scale;
    };
    // Against the 800 x 600 reference, a 1600 x 600 screen has a width ratio of 2 and a height
    // ratio of 1. Half way in log space is 2^0.5 * 1^0.5, about 1.414, and not the plain mean 1.5.
    // Expand takes the smaller ratio so the whole reference fits, Shrink the larger.
    const Case cases[] = {
        {"twice the reference", 1600, 1200, ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {"follow the width", 1600, 600, ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {"follow the height", 1600, 600, ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {"half way, in log space", 1600, 600, ScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {"expand", 1600, 600, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0, 1},
        {"shrink", 1600, 600, ScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0, 2},
        {"constant pixel size", 1600, 600, ScaleMode::ConstantPixelSize,
         ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
    };
    GameObject* root = canvas();
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->referenceResolution = {800, 600};
    // Used by the constant pixel size row alone; the rows that scale with the screen must come out
    // the same in spite of it.
    scaler->scaleFactor = 1.5f;
    // A 100 x 50 box in the bottom-right corner of the layout.
    GameObject* corner = box(root, "corner", {}, {100, 50});
    auto* rt = corner->getComponent<RectTransform>();
    rt->setAnchors({1, 0}, {1, 0});
    rt->setPivot({1, 0});
    for (const Case& c : cases) {
        Screen::setSize(c.width, c.height);
        scaler->uiScaleMode = c.mode;
        scaler->screenMatchMode = c.match;
        scaler->matchWidthOrHeight = c.matchWidthOrHeight;
        // One canvas and scaler serve all the rows, so a frame has to run with the new screen and
        // settings before the scale is read.
        world.frame();
        auto* cv = root->getComponent<Canvas>();
        EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-5f) << c.what;
        Rect r = screenRect(corner);
        // The box's lower right corner is pinned to the screen's, so it must stay there at every
        // scale while the size grows: at 1.414 the box is about 141 x 71 pixels.
        EXPECT_NEAR(r.xMax(), c.width, 1e-3f) << c.what;
        EXPECT_NEAR(r.yMin(), 0, 1e-3f) << c.what;
        EXPECT_NEAR(r.width, 100 * c.scale, 1e-3f) << c.what;
        EXPECT_NEAR(r.height, 50 * c.scale, 1e-3f) << c.what;
    }
}

TEST_F(RectLayoutTest, RectanglesFollowTheirParentWhenTheScreenChanges) {
    GameObject* root = canvas();
    GameObject* panel = box(root, "panel", {}, {0, 0});
    panel->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1}); // the whole screen
    GameObject* badge = box(panel, "badge", {-10, -10}, {40, 40});
    auto* rt = badge->getComponent<RectTransform>();
    rt->setAnchors({1, 1}, {1, 1});
    rt->setPivot({1, 1});
    // The panel fills the screen, so the badge's top right corner is at (1280 - 10, 720 - 10) =
    // (1270, 710) and its 40 x 40 box starts at (1230, 670).
    EXPECT_EQ(screenRect(badge), Rect::minMaxRect(1230, 670, 1270, 710));

    Screen::setSize(1920, 1080);
    world.frame();
    // The same margins from the new corner: 1920 - 10 = 1910 and 1080 - 10 = 1070. The anchored
    // position is an offset from the anchor, so it does not change with the screen.
    EXPECT_EQ(screenRect(badge), Rect::minMaxRect(1870, 1030, 1910, 1070));
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-10, -10}));
}

// A HUD canvas inside a moving, turning, scaled object (the drone's rig as it pans) stays where
// it is on the screen, and so do the touches aimed at it.
TEST_F(RectLayoutTest, AnOverlayCanvasIgnoresTheObjectsAboveIt) {
    GameObject* rig = GameObject::create("Rig");
    GameObject* hud = canvas("Hud");
    hud->transform().setParent(&rig->transform(), false);
    hud->addComponent<CanvasScaler>()->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // The reference equals the screen, so the scale is 1 and the numbers below are plain pixels.
    hud->getComponent<CanvasScaler>()->referenceResolution = {1280, 720};
    GameObject* fire = box(hud, "fire", {-28, 28}, {190, 190});
    auto* rt = fire->getComponent<RectTransform>();
    rt->setAnchors({1, 0}, {1, 0});
    rt->setPivot({1, 0});
    // The lower right corner sits at (1280 - 28, 28) = (1252, 28); 190 to the left and 190 up give
    // 1062 and 218.
    const Rect expected = Rect::minMaxRect(1062, 28, 1252, 218);
    struct Case {
        const char* what;
        Vector3 position, euler, scale;
    } cases[] = {{"in place", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                 {"panned", {90, 20, -40}, {0, 0, 0}, {1, 1, 1}},
                 {"turned and scaled", {5, 30, 2}, {45, 30, 0}, {2, 2, 2}},
                 {"turned a little more", {5, 30, 2}, {45, 30, 0.1f}, {2, 2, 2}}};
    // The rig keeps its pose from one row to the next, and the last row differs from the one
    // before by a tenth of a degree, so even a small change above the canvas has to be cancelled
    // out.
    for (const Case& c : cases) {
        rig->transform().setLocalPosition(c.position);
        rig->transform().setLocalEulerAngles(c.euler);
        rig->transform().setLocalScale(c.scale);
        world.frame();
        const Rect r = screenRect(fire);
        EXPECT_NEAR(r.xMin(), expected.xMin(), 1e-2f) << c.what;
        EXPECT_NEAR(r.yMin(), expected.yMin(), 1e-2f) << c.what;
        EXPECT_NEAR(r.xMax(), expected.xMax(), 1e-2f) << c.what;
        EXPECT_NEAR(r.yMax(), expected.yMax(), 1e-2f) << c.what;
        // The point lies well within 1062..1252 by 28..218, so the hit test has to agree with the
        // drawn place whatever the rig does.
        EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(*rt, {1150, 120})) << c.what;
    }
}

TEST_F(RectLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* root = canvas();
    GameObject* label = box(root, "label", {30, 40}, {100, 20});
    auto* rt = label->getComponent<RectTransform>();
    Vector3 rest = label->transform().localPosition();
    // The anchored position must take up the move before any frame runs: (30 + 3, 40 - 2) = (33,
    // 38).
    label->transform().setLocalPosition(rest + Vector3{3, -2, 0}); // a shake step
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{33, 38}));
    world.frame();
    EXPECT_EQ(label->transform().localPosition(), (rest + Vector3{3, -2, 0}))
        << "the layout pass keeps a move made through the Transform";
    // Putting the remembered position back must restore the original anchored position exactly, so
    // that repeated shakes leave no drift.
    label->transform().setLocalPosition(rest);
    world.frame();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{30, 40}));
}

TEST_F(RectLayoutTest, AnchoredPositionSetBeforeParentingHoldsInTheParent) {
    GameObject* root = canvas();
    GameObject* loose = GameObject::create("loose");
    auto* rt = loose->addComponent<RectTransform>();
    rt->setAnchors({0, 0}, {0, 0});
    rt->setSizeDelta({20, 20});
    // Set while there is no parent rectangle to measure against; the value has to be kept as an
    // offset and applied once the parent is known.
    rt->setAnchoredPosition({50, 60});
    loose->transform().setParent(&root->transform(), false);
    world.frame();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{50, 60}));
    // The pivot is left at its default, the centre, so the 20 x 20 box reaches 10 to each side of
    // (50, 60).
    EXPECT_EQ(screenRect(loose), Rect::minMaxRect(40, 50, 60, 70));
}

TEST_F(RectLayoutTest, ScreenPointConversions) {
    GameObject* root = canvas();
    GameObject* area = box(root, "area", {100, 0}, {200, 100});
    auto* rt = area->getComponent<RectTransform>();
    // Centre at (740, 360); turned a quarter left and doubled, it spans 200 wide, 400 high.
    area->transform().setLocalEulerAngles({0, 0, 90});
    area->transform().setLocalScale({2, 2, 1});

    // Doubling makes (50, 20) into (100, 40), and the quarter turn swaps the axes: 40 pixels along
    // x and 100 along y from the centre. The absolute values below leave the direction of the turn
    // open.
    Vector2 onScreen = area->transform().transformPoint({50, 20, 0}).xy();
    EXPECT_NEAR(std::abs(onScreen.x - 740), 40, 1e-3f) << "turned: local y runs along x";
    EXPECT_NEAR(std::abs(onScreen.y - 360), 100, 1e-3f);
    // The way back must undo both the turn and the scale and return the point that was put in.
    auto local = RectTransformUtility::screenPointToLocalPointInRectangle(*rt, onScreen);
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 50, 1e-3f);
    EXPECT_NEAR(local->y, 20, 1e-3f);
    // 190 above the centre is within the half height of 200. The next point, 110 to the right, is
    // beyond the half width of 100, though it would be inside if the turn were ignored.
    EXPECT_TRUE(RectTransformUtility::rectangleContainsScreenPoint(*rt, {740, 550}));
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(*rt, {850, 360}));
    Vector2 centre = RectTransformUtility::screenCentre(*rt);
    EXPECT_NEAR(centre.x, 740, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);

    // With x scaled to 0 the transform has no inverse, so even the rectangle's own centre must
    // give no local point and no hit.
    area->transform().setLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::screenPointToLocalPointInRectangle(*rt, {740, 360}))
        << "a rectangle scaled to nothing has no local point";
    EXPECT_FALSE(RectTransformUtility::rectangleContainsScreenPoint(*rt, {740, 360}));
}

} // namespace
} // namespace kv::test
