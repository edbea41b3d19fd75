/*
 * Draws small scenes offscreen and judges them by their pixels: shapes, culling, text, immediate
 * interface drawing and the notice band. A test places objects in the fixture's world, renders a
 * frame and samples the bytes read back. The camera starts with a black background, so a bright
 * pixel comes from something the test placed. Picture rows count from the bottom, which matches
 * screen points and RectTransforms but not onGUI rectangles.
 */
#include "GlTest.h"

#include "frontend/FrameRenderer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace kv::test {
namespace {

constexpr int kW = GlTest::kWidth;
constexpr int kH = GlTest::kHeight;

class FrameRendererTest : public GlTest {
protected:
    void SetUp() override {
        // A skip in the base returns from the base's SetUp alone, so the lines below still run
        // without a window and must not need one.
        GlTest::SetUp();
        camera = addMainCamera();
        camera->transform().setPosition({0, 2, -10});
    }

    Picture draw() { return renderFrame(); }

    MeshRenderer* shape(PrimitiveKind kind, Vector3 at, Color color) {
        auto* r = GameObject::create("Shape")->addComponent<MeshRenderer>();
        r->transform().setPosition(at);
        r->mesh = Mesh::primitive(kind);
        r->material().color = color;
        return r;
    }

    World world;
    Camera* camera = nullptr;
};

TEST_F(FrameRendererTest, DrawsGeometryWhereTheCameraProjectsIt) {
    const Vector3 boxAt{-3, 2, 5}, ballAt{3, 1, 8};
    shape(PrimitiveKind::Box, boxAt, Color::red());
    shape(PrimitiveKind::Sphere, ballAt, Color::blue());
    const Picture p = draw();
    // Screen points and picture rows both count from the bottom, so the projected point indexes
    // the picture without a flip.
    auto at = [&](Vector3 world) {
        Vector3 s = camera->worldToScreenPoint(world);
        return p.at(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const std::uint8_t* box = at(boxAt);
    EXPECT_GT(box[0], 40);
    // Lighting changes the shade, so the bounds are loose: clearly red, with next to no green and
    // blue.
    EXPECT_LT(box[1] + box[2], 20) << "the red box is there, lit";
    const std::uint8_t* ball = at(ballAt);
    EXPECT_GT(ball[2], 40);
    EXPECT_LT(ball[0] + ball[1], 20) << "the blue ball is there";
    const std::uint8_t* sky = p.at(kW / 2, kH - 3);
    EXPECT_EQ(sky[0] + sky[1] + sky[2], 0) << "nothing above: the background";
}

TEST_F(FrameRendererTest, PartsOutOfViewAreNotDrawnAndThePictureStaysTheSame) {
    shape(PrimitiveKind::Box, {-3, 2, 5}, Color::red());
    shape(PrimitiveKind::Sphere, {0, 2, -20}, Color::green()); // behind the camera
    shape(PrimitiveKind::Cylinder, {60, 2, 5}, Color::blue()); // far to the right
    shape(PrimitiveKind::Box, {0, 40, 5}, Color::white());     // high above the view
    // Its centre is out of view, but the long bar reaches into it.
    MeshRenderer* bar = shape(PrimitiveKind::Box, {24, 0, 10}, Color::white());
    // Stretched along x, the bar tests that culling goes by a part's extent and not by its centre.
    bar->transform().setLocalScale({24, 0.5f, 0.5f});
    // A renderer of its own instead of draw(), because the test needs its counts and renders the
    // same scene twice.
    FrameRenderer renderer(KORVESSA_CONTENT_DIR, kW, kH);
    renderer.render();
    const Picture culled{kW, kH, renderer.readScreen()};
    // A copy, so the second render cannot change the numbers checked here.
    const SceneRenderer::Counts counts = renderer.scene().counts();
    EXPECT_EQ(counts.parts, 5);
    // The red box and the bar; the other three shapes lie wholly out of view.
    EXPECT_EQ(counts.partsDrawn, 2);
    EXPECT_LT(counts.verticesDrawn, counts.vertices);
    renderer.scene().setCulling(false);
    renderer.render();
    const Picture all{kW, kH, renderer.readScreen()};
    EXPECT_EQ(renderer.scene().counts().partsDrawn, 5);
    // Byte for byte: culling may save work but must not change a pixel.
    EXPECT_EQ(culled.rgba, all.rgba);
}

TEST_F(FrameRendererTest, TextHasPixelsOnlyInsideItsRectangle) {
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* label = GameObject::create("Label");
    label->transform().setParent(&canvas->transform(), false);
    auto* rt = label->addComponent<RectTransform>();
    // With anchors and pivot at the bottom-left corner, the position is that corner's offset: the
    // rectangle covers x 20 to 219 and y 30 to 69.
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta({200, 40});
    rt->setAnchoredPosition({20, 30});
    auto* text = label->addComponent<Text>();
    text->setText("Hello, drone");
    text->setFontSize(24);
    camera->gameObject().setActive(false); // a black screen under the text

    const Picture p = draw();
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Pixels with a red value of 60 or less count on neither side, so a faint edge does
            // not fail the test.
            const bool lit = p.at(x, y)[0] > 60;
            const bool in = x >= 20 && x < 220 && y >= 30 && y < 70;
            (in ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// Draws a half-opaque plain square 40 px from the top-left corner, as interface code does.
class Marker : public Behaviour {
public:
    void onGUI() override {
        GUI::setColor({0, 1, 0, 0.5f});
        GUI::drawTexture({40, 40, 20, 20}, std::string{});
    }
};

TEST_F(FrameRendererTest, InterfaceCodeDrawsMeasuredFromTheTopLeft) {
    camera->gameObject().setActive(false);
    GameObject::create("Marker")->addComponent(std::make_unique<Marker>());
    const Picture p = draw();
    // Row 240 - 50 = 190 from the bottom is row 49 from the top, inside the square's rows 40 to
    // 59.
    const std::uint8_t* inside = p.at(50, kH - 50); // picture rows count from the bottom
    EXPECT_NEAR(inside[1], 128, 8) << "green at half opacity over black";
    EXPECT_EQ(inside[0], 0);
    // Row 50 from the bottom would be lit if the rectangle were measured from there.
    EXPECT_EQ(p.at(50, 50)[1], 0) << "not mirrored to the bottom";
}

TEST_F(FrameRendererTest, AStandingNoticeIsABandOfTextAtTheTopUntilItsTimeIsUp) {
    // White makes the band's darkening visible, and its full blue keeps the background out of the
    // amber count below.
    camera->backgroundColor = Color::white();
    GUI::showNotice("Progress cannot be saved", 1.0f);
    const Picture p = draw();
    int amber = 0;
    for (int y = kH - 40; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            amber += p.at(x, y)[0] > 200 && p.at(x, y)[2] < 150;
    EXPECT_GT(amber, 50) << "text in the band";
    EXPECT_LT(p.at(2, kH - 2)[0], 100) << "the band darkens the picture";
    EXPECT_EQ(p.at(2, kH - 60)[0], 255) << "nothing below the band";
    // Runs past the notice's one second, so the next frame shows plain background again.
    world.runSeconds(1.1);
    EXPECT_EQ(draw().at(2, kH - 2)[0], 255) << "gone after its time";
}

} // namespace
} // namespace kv::test
