/*
 * Drives fingers across a simulated 1280 x 720 screen and checks which objects receive clicks and
 * drags. Each helper changes the input and then runs one world frame, since that is when the
 * events are delivered. The early tests decide whether a touch reaches a button through whatever
 * covers it, the middle ones follow finger ownership and drag thresholds, and ScrollRectTest
 * applies dragging to scrolling content. Positions count from the bottom left, while objects are
 * placed by their offset from the centre (640, 360).
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollRect.h"

namespace kv::test {
namespace {

// Writes the drag events it gets as "begin@x,y" ...
class DragProbe : public Behaviour,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
    KV_COMPONENT(DragProbe, Behaviour)

public:
    std::vector<std::string> events;
    void onBeginDrag(PointerEventData& d) override { note("begin", d); }
    void onDrag(PointerEventData& d) override { note("drag", d); }
    void onEndDrag(PointerEventData& d) override { note("end", d); }

private:
    // Coordinates are cut to whole numbers so that events can be compared as text; the tests use
    // whole pixels.
    void note(const char* what, const PointerEventData& d) {
        events.push_back(std::string(what) + "@" + std::to_string(int(d.position.x)) + "," +
                         std::to_string(int(d.position.y)));
    }
};

// The body is empty because the probe has no operations or fields to publish; the type itself is
// still registered.
KV_REGISTER(DragProbe) {}

// Button "Play" at the screen centre (540..740 x 320..400) on a canvas.
struct PlayScreen : UiWorld {
    PlayScreen() {
        root = canvas();
        play = button(root, "Play", {0, 0});
    }
    GameObject* root = nullptr;
    Button* play = nullptr;
};

class EventSystemTest : public ::testing::Test, public PlayScreen {
protected:
    // The frame is part of the step: two input changes without one between them would not be seen
    // as separate moments.
    void press(Vector2 at, int finger = 1) {
        input.pressFinger(finger, at);
        world.frame();
    }
    void move(Vector2 to, int finger = 1) {
        input.moveFinger(finger, to);
        world.frame();
    }
    void release(int finger = 1) {
        input.releaseFinger(finger);
        world.frame();
    }
};

TEST_F(EventSystemTest, PressAndReleaseOnTheSameButtonIsAClick) {
    press({600, 360});
    EXPECT_EQ(clicks["Play"], 0) << "not on the press";
    move({700, 390}); // still on it, past the drag threshold: no drag taker, so still a click
    release();
    EXPECT_EQ(clicks["Play"], 1);

    press({600, 360});
    // 900 lies to the right of the button's edge at 740, so the release lands on empty screen.
    move({900, 360});
    release();
    EXPECT_EQ(clicks["Play"], 1) << "released off the button";

    press({100, 100});
    move({600, 360});
    release();
    EXPECT_EQ(clicks["Play"], 1) << "pressed off the button";
}

TEST_F(EventSystemTest, WhatStandsBetweenTheFingerAndTheButton) {
    // One row per arrangement, with the number of clicks that should reach Play. Rows with similar
    // setups form pairs, such as a group that is enabled or disabled, so that each isolates one
    // property.
    struct Case {
        const char* what;
        std::function<void(PlayScreen&)> arrange;
        int clicks;
    };
    const Case cases[] = {
        {"nothing", [](PlayScreen&) {}, 1},
        {"a panel over it that blocks input",
         [](PlayScreen& t) {
             // The panel covers the full screen and draws above Play because it was added to the
             // canvas later.
             t.image(t.root, "Modal", {}, {1280, 720})->addComponent<CanvasGroup>();
         },
         0},
        {"a hidden panel over it that lets touches through",
         [](PlayScreen& t) {
             auto* g = t.image(t.root, "Vision", {}, {1280, 720})->addComponent<CanvasGroup>();
             g->setAlpha(0);
             // Being invisible is not what lets the touch through here; blocksRaycasts is the
             // setting that takes the panel out of hit testing.
             g->setBlocksRaycasts(false);
             g->setInteractable(false);
         },
         1},
        {"a group above it that is not interactable",
         [](PlayScreen& t) { t.root->addComponent<CanvasGroup>()->setInteractable(false); }, 0},
        {"a disabled group above it",
         [](PlayScreen& t) {
             // The group forbids interaction but is itself disabled, so its settings must have no
             // effect on Play.
             auto* g = t.root->addComponent<CanvasGroup>();
             g->setInteractable(false);
             g->setEnabled(false);
         },
         1},
        {"the button not interactable", [](PlayScreen& t) { t.play->setInteractable(false); }, 0},
        {"the button's object inactive",
         [](PlayScreen& t) { t.play->gameObject().setActive(false); }, 0},
        {"a panel over it that is inactive",
         [](PlayScreen& t) {
             t.image(t.root, "Closed", {}, {1280, 720})->setActive(false);
         },
         1},
        {"a frame over it with a transparent gap where the finger is",
         [](PlayScreen& t) {
             GameObject* frame = t.box(t.root, "Frame", {}, {1280, 720});
             // Left covers x from 0 to 480 and Right from 800 to 1280. The gap between them
             // contains all of Play, whose x runs from 540 to 740, and the frame object has no
             // image to catch the touch.
             t.image(frame, "Left", {-400, 0}, {480, 720});
             t.image(frame, "Right", {400, 0}, {480, 720});
         },
         1},
        {"an image over it that is no raycast target",
         [](PlayScreen& t) {
             t.image(t.root, "Glow", {}, {400, 400})
                 ->getComponent<Image>()
                 ->setRaycastTarget(false);
         },
         1},
        {"a canvas on top with a gap over it",
         [](PlayScreen& t) {
             // The bar spans y from 610 to 710, well above Play's 320 to 400, so a higher canvas
             // blocks only where something is drawn on it.
             t.image(t.canvas("Hud", 5), "Bar", {0, 300}, {1280, 100});
         },
         1},
        {"a canvas on top covering it",
         [](PlayScreen& t) {
             t.image(t.canvas("Hud", 5), "Sheet", {}, {1280, 720});
         },
         0},
    };
    for (const Case& c : cases) {
        PlayScreen t; // each case in a world of its own
        c.arrange(t);
        // The driver's result is ignored because several rows expect a refusal; the click count is
        // what decides.
        t.driver.click("Play");
        EXPECT_EQ(t.clicks["Play"], c.clicks) << c.what;
    }
}

TEST_F(EventSystemTest, ADisabledButtonBehindAHoleStillGetsNoClickButTheOneBehindDoes) {
    // Back spans 340 to 940 by 210 to 510 and so surrounds Play completely; a touch at the centre
    // would hit Play if it were active.
    Button* back = button(root, "Back", {0, 0}, {600, 300});
    back->transform().setAsFirstSibling(); // drawn first, so under Play
    play->gameObject().setActive(false);
    EXPECT_TRUE(driver.click("Back"));
    EXPECT_EQ(clicks["Back"], 1) << "the touch falls through the inactive button";
}

TEST_F(EventSystemTest, DriverSaysWhyAClickDidNotArrive) {
    image(root, "Modal", {}, {1280, 720});
    auto r = driver.click("Play");
    EXPECT_FALSE(r);
    // The driver names the covering object, which tells a failing test what to look at instead of
    // just that nothing happened.
    EXPECT_EQ(r.message, "button 'Play' is covered by 'Modal'");
    EXPECT_EQ(driver.click("Nope").message, "no active button named 'Nope'");
}

TEST_F(EventSystemTest, FingerOverAControl) {
    // Finger 1 starts on the button and slides off: it stays the interface's finger.
    press({600, 360}, 1);
    EXPECT_TRUE(events.isPointerOverGameObject(1));
    // (1000, 100) is outside the button, so the answer now rests on where the finger went down and
    // not on where it is.
    move({1000, 100}, 1);
    EXPECT_TRUE(events.isPointerOverGameObject(1)) << "went down on a control";
    input.releaseFinger(1);
    world.frame();
    // Code that handles the lift in this frame can still tell that the touch belonged to the
    // interface; one frame later the finger is forgotten.
    EXPECT_TRUE(events.isPointerOverGameObject(1)) << "still so in the frame it lifts";
    world.frame();
    EXPECT_FALSE(events.isPointerOverGameObject(1));

    // Finger 2 starts on free screen, slides over the button and off again.
    press({1000, 100}, 2);
    EXPECT_FALSE(events.isPointerOverGameObject(2));
    move({600, 360}, 2);
    EXPECT_TRUE(events.isPointerOverGameObject(2));
    move({1000, 100}, 2);
    EXPECT_FALSE(events.isPointerOverGameObject(2));
    EXPECT_FALSE(events.isPointerOverGameObject(7)) << "a finger that is not down";
}

TEST_F(EventSystemTest, DragEventsGoToTheComponentsOnTheDraggedObject) {
    GameObject* strip = image(root, "Strip", {0, -250}, {1280, 200});
    // Two probes on one object show that drag events go to both components and not just to the
    // first one found.
    auto* first = strip->addComponent<DragProbe>();
    auto* second = strip->addComponent<DragProbe>();
    press({640, 110});
    // 5 px of travel is not yet a drag. The next move makes it 40 px and crosses the threshold.
    move({645, 110}); // under the 10 px threshold
    EXPECT_TRUE(first->events.empty());
    move({600, 110});
    move({600, 110}); // held still: no drag step
    move({500, 120});
    release();
    // Crossing the threshold sends begin and the first drag in the same frame, both at (600, 110).
    // The repeated position adds no entry, so there are four events from four moves and a release.
    const std::vector<std::string> expected{"begin@600,110", "drag@600,110", "drag@500,120",
                                            "end@500,120"};
    EXPECT_EQ(first->events, expected);
    EXPECT_EQ(second->events, expected);
}

TEST_F(EventSystemTest, DraggingFromAButtonInsideADragTakerCancelsTheClick) {
    // The button takes no drags itself, so the drag passes up to this ancestor. In the first test
    // a longer move without such a taker remained a click.
    auto* probe = root->addComponent<DragProbe>(); // the canvas object takes drags
    press({600, 360});
    move({650, 360});
    release();
    // One begin, one drag and one end; once a drag has begun, the release no longer counts as a
    // click even though the finger is still on Play.
    EXPECT_EQ(probe->events.size(), 3u);
    EXPECT_EQ(clicks["Play"], 0);
    driver.click("Play"); // without moving it is still a click
    EXPECT_EQ(clicks["Play"], 1);
}

// Scrolls content three times as wide as its view. Horizontal positions run from 0, with the left
// edges aligned, down to 400 - 1200 = -800, with the right edges aligned.
class ScrollRectTest : public UiTest {
protected:
    // A 400 x 200 view at the screen centre (440..840 x 260..460) over 1200 x 200 content
    // whose left edge starts at the view's left edge.
    void SetUp() override {
        GameObject* root = canvas();
        GameObject* view = image(root, "View", {}, {400, 200});
        scroll = view->addComponent<ScrollRect>();
        GameObject* content = box(view, "Content", {}, {1200, 200});
        contentRt = content->getComponent<RectTransform>();
        // With anchor and pivot both at the left middle, anchoredPosition().x is the distance
        // between the two left edges. The position is set after them because it is measured from
        // them.
        contentRt->setAnchors({0, 0.5f}, {0, 0.5f});
        contentRt->setPivot({0, 0.5f});
        contentRt->setAnchoredPosition({0, 0});
        scroll->setContent(contentRt);
        scroll->setVertical(false);
        // One frame lets the layout settle before a test touches the view.
        world.frame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* contentRt = nullptr;
};

TEST_F(ScrollRectTest, ContentFollowsTheFingerAndKeepsItsSpeedAfterwards) {
    input.pressFinger(1, {800, 360});
    world.frame();
    // 12 px to the left each frame at 60 frames per second: 720 px/s.
    for (int i = 1; i <= 30; ++i) {
        // The finger also rises 1 px per frame, which gives the check on vertical scrolling
        // something to reject.
        input.moveFinger(1, {800.0f - 12.0f * i, 360.0f + i});
        world.frame();
    }
    EXPECT_TRUE(scroll->dragging());
    // The drag began at 12 px of travel, so the content trails the finger by that much.
    EXPECT_NEAR(contentRt->anchoredPosition().x, -348, 1e-3f);
    EXPECT_EQ(contentRt->anchoredPosition().y, 0) << "vertical scrolling is off";
    EXPECT_NEAR(scroll->velocity().x, -720, 720 * 0.05f);
    EXPECT_EQ(scroll->velocity().y, 0);

    input.releaseFinger(1);
    world.frame();
    EXPECT_FALSE(scroll->dragging());
    float afterRelease = contentRt->anchoredPosition().x;
    float speed = scroll->velocity().x;
    world.runFrames(10);
    EXPECT_LT(contentRt->anchoredPosition().x, afterRelease) << "glides on";
    // Velocity is negative when moving left, so slowing down means a greater value, for example
    // -600 after -720.
    EXPECT_GT(scroll->velocity().x, speed) << "and slows down";
    // 600 frames are 10 seconds at 60 frames per second, long enough for the glide to end at
    // exactly zero.
    world.runFrames(600);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    EXPECT_GE(contentRt->anchoredPosition().x, -800.001f) << "stops inside the content";
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndClampedContentStops) {
    driver.drag(Vector2{500, 360}, Vector2{900, 360}, 10); // pull the start past the left edge
    float pulled = contentRt->anchoredPosition().x;
    // A positive x means a gap has opened at the left of the view, which elastic movement permits
    // while the finger holds it.
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 400 - 12) << "with resistance";
    // Two seconds for the spring; the tolerance of 0.5 px allows for a last remainder of the
    // return.
    world.runFrames(120);
    EXPECT_NEAR(contentRt->anchoredPosition().x, 0, 0.5f);

    scroll->setMovementType(MovementType::Clamped);
    driver.drag(Vector2{500, 360}, Vector2{900, 360}, 10);
    // The same pull as before, but clamped content does not leave its range, so no frames are
    // needed for it to come back.
    EXPECT_NEAR(contentRt->anchoredPosition().x, 0, 1e-3f);
    driver.drag(Vector2{800, 360}, Vector2{0, 360}, 10);
    // The frames after the release give any remaining glide time to reach the limit of -800, where
    // clamping stops it.
    world.runFrames(120);
    EXPECT_NEAR(contentRt->anchoredPosition().x, -800, 1e-3f) << "its right edge at the view's";
}

} // namespace
} // namespace kv::test
