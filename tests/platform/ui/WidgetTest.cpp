/*
 * Checks the widgets themselves: how much of a filled image shows, how sprites are looked up, how
 * rich text is split into styled runs, how group opacity multiplies down the tree, and how a
 * slider turns values and drags into events and a fill. Fill shapes and markup are checked as
 * plain functions without a world; the rest builds widgets on the fixture's canvas and reads them
 * directly or through the driver. Two geometry helpers measure the fill outlines, so the cases
 * need not depend on the order or number of their points.
 */
#include "UiFixture.h"

#include "platform/core/Assets.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace kv::test {
namespace {

// Shoelace formula: the cross products of neighbouring points add up to twice the signed area, and
// the modulo closes the outline. The absolute value makes clockwise and anticlockwise outlines
// equal. A 100 x 100 square sums to 20000 and gives 10000; an empty outline gives 0.
float area(const std::vector<Vector2>& poly) {
    float twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Even-odd rule: a ray runs from the point towards larger x, and each edge it crosses flips the
// answer. An empty outline is never inside, as the loop does not run.
bool inside(const std::vector<Vector2>& poly, Vector2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[i], b = poly[j];
        // The first half lets through only edges with ends on either side of the ray's height,
        // which also keeps level edges, where b.y - a.y is 0, out of the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

TEST(ImageFillTest, ShownAreaAndWhereItStarts) {
    // A 100 x 100 square at the origin; the probe point must be in the shown part.
    const Rect square{0, 0, 100, 100};
    struct Case {
        FillMethod method;
        // What the number stands for depends on the method: for Horizontal 0 is left and 1 right,
        // for Vertical 0 is bottom and 1 top.
        int origin;
        bool clockwise;
        float amount, area;
        Vector2 probe;
    };
    // Area alone cannot tell which part is shown, so each row adds a probe point. A quarter of a
    // full turn from the top covers one 50 x 50 quadrant, 2500. An eighth from the bottom ends at
    // a corner and leaves a triangle with legs of 50, 1250. Half of a Radial90 sweep is 45 degrees
    // about a corner and cuts the square along its diagonal, 5000.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, 2500, {10, 50}},
        {FillMethod::Horizontal, 1, true, 0.25f, 2500, {90, 50}},
        {FillMethod::Vertical, 0, true, 0.5f, 5000, {50, 10}},
        {FillMethod::Vertical, 1, true, 0.5f, 5000, {50, 90}},
        {FillMethod::Radial360, 2, true, 0.25f, 2500, {75, 75}},  // from the top, clockwise
        {FillMethod::Radial360, 2, false, 0.25f, 2500, {25, 75}}, // from the top, the other way
        {FillMethod::Radial360, 0, true, 0.125f, 1250, {40, 5}},  // from the bottom to a corner
        {FillMethod::Radial360, 1, true, 0.75f, 7500, {10, 90}},
        {FillMethod::Radial360, 3, true, 1.0f, 10000, {50, 50}},
        {FillMethod::Radial90, 0, true, 0.5f, 5000, {10, 90}},  // about bottom-left, from up
        {FillMethod::Radial90, 2, false, 0.5f, 5000, {10, 90}}, // about top-right
        {FillMethod::Radial180, 0, true, 0.5f, 5000, {10, 50}}, // about the bottom, from left
        {FillMethod::Radial180, 3, true, 1.0f, 10000, {50, 50}},
        {FillMethod::Horizontal, 0, true, 1.7f, 10000, {99, 99}}, // clamped
    };
    for (const Case& c : cases) {
        auto poly = ImageFill::outline(square, c.method, c.origin, c.clockwise, c.amount);
        std::string what = "method " + std::to_string(int(c.method)) + " origin " +
                           std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        EXPECT_NEAR(area(poly), c.area, 0.5f) << what;
        EXPECT_TRUE(inside(poly, c.probe)) << what;
    }
    // Nothing to show means no points at all, not an outline of zero area; a negative amount
    // counts as 0.
    EXPECT_TRUE(ImageFill::outline(square, FillMethod::Radial360, 0, true, 0).empty());
    EXPECT_TRUE(ImageFill::outline(square, FillMethod::Vertical, 0, true, -1).empty());
}

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, ImageFillAmountIsClampedAndOnlyFilledImagesCut) {
    auto* img = image(canvas(), "Bar", {}, {200, 20})->getComponent<Image>();
    img->setFillAmount(1.5f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->setFillAmount(-0.2f);
    EXPECT_EQ(img->fillAmount(), 0.0f);
    img->setFillAmount(0.456f);
    EXPECT_EQ(driver.fillAmount("Bar"), 0.456f);
    // The 200 x 20 bar keeps its full 4000 although the amount is already 0.456; after the switch
    // to Filled the stored amount applies and 1824 remains.
    EXPECT_NEAR(area(img->visibleOutline()), 4000, 0.5f) << "a Simple image shows whole";
    img->setImageType(ImageType::Filled);
    img->setFillMethod(FillMethod::Horizontal);
    EXPECT_NEAR(area(img->visibleOutline()), 4000 * 0.456f, 0.5f);
}

TEST_F(WidgetTest, SpritesByNameAndNativeSize) {
    Assets::add("dot_on", std::make_shared<Sprite>(Sprite{"dot_on", "ui", {0, 0, 24, 18}}));
    GameObject* o = image(canvas(), "Dot", {}, {0, 0});
    // Stretched anchors are the harder case: the native size must come out as the final 24 x 18
    // and not be added to the canvas's size.
    o->getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
    auto* img = o->getComponent<Image>();
    ASSERT_TRUE(img->setSprite("dot_on"));
    img->setNativeSize();
    EXPECT_EQ(o->getComponent<RectTransform>()->rect().size(), (Vector2{24, 18}));
    CaptureLogSink::Scope log;
    // A failed lookup reports false and logs the sprite and the object by name, but leaves the
    // current sprite in place.
    EXPECT_FALSE(img->setSprite("dot_off"));
    EXPECT_TRUE(log->contains("[Image] No sprite named 'dot_off' (on Dot)"));
    EXPECT_EQ(img->sprite()->name, "dot_on") << "kept";
    // Assets are registered through static calls rather than in this world, so the sprite is taken
    // out again to keep it from other cases.
    Assets::remove<Sprite>("dot_on");
}

TEST_F(WidgetTest, TheTwoTextKindsAreFoundApart) {
    GameObject* root = canvas();
    box(root, "Score", {}, {100, 30})->addComponent<Text>()->setText("1200");
    auto* rich = box(root, "Tally", {}, {100, 30})->addComponent<RichText>();
    rich->setText("<b>3</b>/<color=#FF0000>5</color>");
    EXPECT_EQ(root->getComponentInChildren<Text>()->gameObject().name(), "Score");
    // Score comes first among the children, so this search has to pass over a plain Text to reach
    // the RichText.
    EXPECT_EQ(root->getComponentInChildren<RichText>()->gameObject().name(), "Tally");
    EXPECT_EQ(driver.text("Score"), "1200");
    EXPECT_EQ(driver.text("Tally"), "<b>3</b>/<color=#FF0000>5</color>") << "as set";
    EXPECT_EQ(rich->plainText(), "3/5");
    EXPECT_EQ(driver.text("Nothing"), std::nullopt);
}

TEST(RichTextMarkupTest, TagsAndRuns) {
    const Color base = Color::white();
    struct Case {
        const char* text;
        const char* plain;
        std::vector<TextRun> runs;
    };
    const Color red = Color::red(), half{0.2f, 0.4f, 0.6f, 0x80 / 255.0f};
    // Every row starts from white, not bold, size 20. A percentage is taken of that size, so 50%
    // gives 10, and tags left open run to the end. Tags that are malformed, unknown or close
    // nothing stay in the text as written. Nested bold ends at the outer closing tag, and
    // neighbouring pieces of equal style join into one run, hence "xy". Empty text gives no runs.
    const Case cases[] = {
        {"plain", "plain", {{"plain", false, base, 20}}},
        {"a<b>b</b>c",
         "abc",
         {{"a", false, base, 20}, {"b", true, base, 20}, {"c", false, base, 20}}},
        {"<color=red>x<size=10>y</size></color>z",
         "xyz",
         {{"x", false, red, 20}, {"y", false, red, 10}, {"z", false, base, 20}}},
        {"<color=\"#336699\"><size=50%>q", "q", {{"q", false, {0.2f, 0.4f, 0.6f, 1}, 10}}},
        {"<color=#336699 80>k", "<color=#336699 80>k", {{"<color=#336699 80>k", false, base, 20}}},
        {"<color=#33669980>k", "k", {{"k", false, half, 20}}},
        {"1 < 2 </b> <i>x</i>", "1 < 2 </b> <i>x</i>", {{"1 < 2 </b> <i>x</i>", false, base, 20}}},
        {"<b><b>x</b>y</b>z", "xyz", {{"xy", true, base, 20}, {"z", false, base, 20}}},
        {"<size=abc>x", "<size=abc>x", {{"<size=abc>x", false, base, 20}}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichTextMarkup::strip(c.text), c.plain) << c.text;
        auto runs = RichTextMarkup::parse(c.text, base, 20);
        // Stops here on a mismatch, because the loop below indexes both lists with the same
        // counter.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text;
            EXPECT_NEAR(runs[i].color.r, c.runs[i].color.r, 1e-6f) << c.text;
            EXPECT_NEAR(runs[i].color.a, c.runs[i].color.a, 1e-6f) << c.text;
            EXPECT_EQ(runs[i].size, c.runs[i].size) << c.text;
        }
    }
}

TEST_F(WidgetTest, PanelGroupOpacityAppliesToChildren) {
    GameObject* root = canvas();
    GameObject* panel = box(root, "Panel", {}, {400, 400});
    auto* outer = panel->addComponent<CanvasGroup>();
    outer->setAlpha(0.5f);
    GameObject* inner = box(panel, "Inner", {}, {100, 100});
    auto* innerGroup = inner->addComponent<CanvasGroup>();
    innerGroup->setAlpha(0.5f);
    auto* icon = image(inner, "Icon", {}, {10, 10})->getComponent<Image>();
    icon->setColor({1, 1, 1, 0.8f});
    // The image's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. Once the inner group ignores
    // its parents the outer factor drops out, leaving 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(icon->renderColor().a, 0.2f, 1e-6f);
    innerGroup->setIgnoreParentGroups(true);
    EXPECT_NEAR(icon->renderColor().a, 0.4f, 1e-6f);
    EXPECT_EQ(driver.color("Icon"), (Color{1, 1, 1, 0.8f})) << "the colour as set";
    // With no group at the object or above it the opacity is the neutral 1; the panel's group
    // below does not count.
    EXPECT_EQ(CanvasGroup::alphaAt(*root), 1.0f);
}

TEST_F(WidgetTest, SliderValueRangeListenersAndFill) {
    GameObject* root = canvas();
    GameObject* track = image(root, "Sensitivity", {}, {400, 40});
    auto* slider = track->addComponent<Slider>();
    GameObject* fill = image(track, "Fill", {}, {0, 0});
    slider->setFillRect(fill->getComponent<RectTransform>());
    slider->setRange(1, 9);
    std::vector<float> heard;
    slider->onValueChanged().addListener([&](float v) { heard.push_back(v); });

    // The first 5 is heard, the repeat is not, 20 is clamped to 9 and heard as 9, and 3 is set
    // silently.
    slider->setValue(5);
    slider->setValue(5);
    slider->setValue(20);
    slider->setValueWithoutNotify(3);
    EXPECT_EQ(heard, (std::vector<float>{5, 9})) << "only changes, clamped";
    EXPECT_EQ(slider->value(), 3);
    // The silent change still moves the fill: (3 - 1) / (9 - 1) = 0.25 of the track.
    EXPECT_EQ(fill->getComponent<RectTransform>()->anchorMax().x, 0.25f);

    slider->setWholeNumbers(true);
    // 4.6 is rounded to the nearest whole number, not cut down to 4.
    slider->setValue(4.6f);
    EXPECT_EQ(slider->value(), 5);

    // Pressing a quarter along the track and dragging to three quarters.
    driver.drag(Vector2{540, 360}, Vector2{740, 360}, 4);
    // The 400 wide track is centred on 640 and spans 440 to 840, so letting go at 740 is three
    // quarters along: 1 + 0.75 * 8 = 7.
    EXPECT_EQ(slider->value(), 7);
    EXPECT_EQ(heard.back(), 7);
    // The fill now covers 440 to 740, which puts its centre at 590.
    EXPECT_NEAR(driver.screenCentre("Fill")->x, 440 + 0.75f * 400 / 2, 1e-3f);
}

} // namespace
} // namespace kv::test
