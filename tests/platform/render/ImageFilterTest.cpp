/*
 * Exercises the chain of image filters that a camera runs over a picture. Small test filters do
 * arithmetic on pixels to expose the order, built-in filters are checked for the parameters they
 * hand to their shaders, and one more test filter draws through a material made from a named
 * shader. Most tests call renderImage on two 3 by 2 textures and then look at the destination or
 * at the passes a drawer recorded. The drawer and the registered shaders are global state, so the
 * fixture's destructor clears them.
 */
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/filters/BlueprintFilter.h"
#include "platform/render/filters/BrightnessContrastSaturationFilter.h"
#include "platform/render/filters/ColorPresetFilter.h"
#include "platform/render/filters/GlitchFilter.h"
#include "platform/render/filters/GrayscaleFilter.h"
#include "platform/render/filters/HueSaturationValueFilter.h"
#include "platform/render/filters/NeonEdgeFilter.h"
#include "platform/render/filters/PosterizeFilter.h"
#include "platform/render/filters/ThermalVisionFilter.h"
#include "platform/render/filters/ThresholdFilter.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Test filters whose effects do not commute, so the order shows in the result.
class AddOne : public ImageFilter {
    KV_COMPONENT(AddOne, ImageFilter)
public:
    // Walks the source by index, so the destination must have at least as many pixels. The current
    // camera is noted during the pass because it is null again once renderImage returns.
    void onRenderImage(RenderTexture& src, RenderTexture& dst) override {
        for (std::size_t i = 0; i < src.pixels().size(); ++i)
            dst.pixels()[i] = src.pixels()[i] + Color{1, 0, 0, 0};
        seenBy = Camera::current();
    }
    Camera* seenBy = nullptr;
};
KV_REGISTER(AddOne) {}

// Starting from a red of 1, AddOne followed by this gives 4, while the opposite order would give
// 3.
class Double : public ImageFilter {
    KV_COMPONENT(Double, ImageFilter)
public:
    void onRenderImage(RenderTexture& src, RenderTexture& dst) override {
        for (std::size_t i = 0; i < src.pixels().size(); ++i)
            dst.pixels()[i] = src.pixels()[i] * 2.0f;
    }
};
KV_REGISTER(Double) {}

// The game's own glitch filter uses the hook this way.
class TestGlitch : public ImageFilter {
    KV_COMPONENT(TestGlitch, ImageFilter)
public:
    // Falls back to a plain copy while there is no shader. Otherwise the material is made on the
    // first draw and kept, and its parameters are set again on each draw, so a source of another
    // size is followed.
    void onRenderImage(RenderTexture& src, RenderTexture& dst) override {
        if (!shader) {
            Graphics::blit(src, dst);
            return;
        }
        if (!material) {
            material = std::make_unique<Material>(shader);
            material->hideFlags = HideFlags::HideAndDontSave;
        }
        material->setFloat("_Glitch", 0.5f);
        material->setVector("_ScreenResolution", {static_cast<float>(src.width()),
                                                  static_cast<float>(src.height()), 0, 0});
        Graphics::blit(src, dst, *material);
    }
    // Looked up once, when the component is constructed. An instance made before the shader is
    // registered therefore keeps a null pointer and goes on copying.
    std::shared_ptr<Shader> shader = Shader::find("CameraFilterPack/Mobile_Glitch3");
    std::unique_ptr<Material> material;
};
KV_REGISTER(TestGlitch) {}

class ImageFilterTest : public ::testing::Test {
protected:
    ImageFilterTest() {
        go = GameObject::create("Drone Camera");
        camera = go->addComponent<Camera>();
        // One colour everywhere, so a test may read whichever pixel it likes.
        src.fill({1, 0.5f, 0.25f, 1});
    }
    // A drawer may hold references to locals of a finished test body, so it must be gone before
    // anything draws again. The shaders are removed because tests here rely on starting with none
    // registered.
    ~ImageFilterTest() override {
        Graphics::setDrawer(nullptr);
        for (const char* name : {"Filters/Glitch", "Filters/BrightnessContrastSaturation",
                                 "Filters/Blueprint", "CameraFilterPack/Mobile_Glitch3"})
            Assets::remove<Shader>(name);
    }

    // Built before the constructor body creates objects, and destroyed after the textures.
    World world;
    GameObject* go = nullptr;
    Camera* camera = nullptr;
    RenderTexture src{3, 2};
    RenderTexture dst{3, 2};
};

TEST_F(ImageFilterTest, EnabledFiltersRunInTheOrderAdded) {
    camera->renderImage(src, dst);
    EXPECT_EQ(dst.pixel(2, 1), src.pixel(2, 1)); // no filters: a copy

    auto* add = go->addComponent<AddOne>();
    go->addComponent<Double>();
    camera->renderImage(src, dst);
    EXPECT_EQ(add->seenBy, camera);
    // Red goes from 1 to 2 in AddOne and to 4 in Double.
    EXPECT_FLOAT_EQ(dst.pixel(0, 0).r, (1 + 1) * 2.0f);

    add->setEnabled(false);
    camera->renderImage(src, dst);
    EXPECT_FLOAT_EQ(dst.pixel(0, 0).r, 2.0f);
    add->setEnabled(true);
    // The re-enabled filter keeps its first place, so red runs 1, 2, 4 and the new AddOne at the
    // end makes it 5. Had re-enabling moved it behind Double, the result would be 4.
    go->addComponent<AddOne>();
    camera->renderImage(src, dst);
    EXPECT_FLOAT_EQ(dst.pixel(0, 0).r, (1 + 1) * 2.0f + 1);
    EXPECT_FLOAT_EQ(src.pixel(0, 0).r, 1.0f); // the source is never written
}

TEST_F(ImageFilterTest, BuiltInKindsPassTheirParametersToTheirShader) {
    std::vector<std::string> drawn; // shader of each pass
    // Takes the place of real drawing: it copies the pixels and records the shader's name. Plain
    // copies come without a material and leave no entry.
    Graphics::setDrawer([&](const RenderTexture& s, RenderTexture& d, const Material* m) {
        d.pixels() = s.pixels();
        if (m)
            drawn.push_back(m->shader->name());
    });
    auto* glitch = go->addComponent<GlitchFilter>();
    auto* bcs = go->addComponent<BrightnessContrastSaturationFilter>();
    auto* blueprint = go->addComponent<BlueprintFilter>();
    camera->renderImage(src, dst);
    EXPECT_TRUE(drawn.empty()); // no shaders registered: the image passes unchanged
    EXPECT_EQ(dst.pixel(1, 1), src.pixel(1, 1));

    // The filters have already run once without shaders, so this also shows that they pick up a
    // shader registered after they were added.
    for (const char* name :
         {"Filters/Glitch", "Filters/BrightnessContrastSaturation", "Filters/Blueprint"})
        Shader::add(name);
    glitch->intensity = 0.7f;
    glitch->noise = 0.2f;
    bcs->contrast = 1.25f;
    blueprint->backColor = {0.1f, 0.2f, 0.3f, 1.0f};
    camera->renderImage(src, dst);
    // Stops the test if a pass is missing, since the lines below dereference the materials those
    // passes created.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"Filters/Glitch", "Filters/BrightnessContrastSaturation",
                                        "Filters/Blueprint"}));
    EXPECT_FLOAT_EQ(glitch->material()->getFloat("_Intensity"), 0.7f);
    EXPECT_FLOAT_EQ(glitch->material()->getFloat("_Noise"), 0.2f);
    EXPECT_FLOAT_EQ(bcs->material()->getFloat("_Contrast"), 1.25f);
    // The test never sets the brightness, so this is the filter's own starting value reaching the
    // shader.
    EXPECT_FLOAT_EQ(bcs->material()->getFloat("_Brightness"), 2.0f);
    EXPECT_EQ(blueprint->material()->getColor("_BackColor"), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_TRUE(hasFlag(glitch->material()->hideFlags, HideFlags::DontSave));

    glitch->setEnabled(false); // its material goes with it
    EXPECT_EQ(glitch->material(), nullptr);
}

TEST_F(ImageFilterTest, EveryKindHasItsParametersWithStartingValues) {
    auto* gray = go->addComponent<GrayscaleFilter>();
    auto* poster = go->addComponent<PosterizeFilter>();
    auto* thermal = go->addComponent<ThermalVisionFilter>();
    auto* blueprint = go->addComponent<BlueprintFilter>();
    auto* hsv = go->addComponent<HueSaturationValueFilter>();
    auto* neon = go->addComponent<NeonEdgeFilter>();
    auto* threshold = go->addComponent<ThresholdFilter>();
    // Exact comparison works here because the values are stored literals with no arithmetic behind
    // them.
    EXPECT_EQ(gray->fade, 1.0f);
    EXPECT_EQ(poster->colors, 11.0f);
    EXPECT_EQ(poster->value4, 1.0f);
    EXPECT_EQ(thermal->color3, 1.0f);
    EXPECT_EQ(blueprint->pencilSize, 0.0008f);
    EXPECT_EQ(blueprint->paperToBackColorFade, 0.2f);
    EXPECT_EQ(hsv->hueShift, 180.0f);
    EXPECT_EQ(neon->edgeWeight, 1.0f);
    EXPECT_EQ(threshold->threshold, 0.3f);
}

TEST_F(ImageFilterTest, ParametersAreFieldsForSceneFiles) {
    // The type information is read without creating a component. Fields are found by their names
    // as strings, so renaming one of those below fails here.
    for (const TypeInfo* type : {&BlueprintFilter::staticType(), &ColorPresetFilter::staticType()})
        EXPECT_FALSE(type->fields().empty()) << type->name();
    EXPECT_NE(BlueprintFilter::staticType().findField("paperToBackColorFade"), nullptr);
    EXPECT_NE(ColorPresetFilter::staticType().findField("preset"), nullptr);
    EXPECT_NE(Camera::staticType().findField("fieldOfView"), nullptr);
}

TEST_F(ImageFilterTest, ColorPresetTakesANewPresetOnlyOnReload) {
    auto* presets = go->addComponent<ColorPresetFilter>();
    const auto warm = presets->colorMatrix();
    // Assigning the field only states a wish: the loaded preset and the matrix stay as they were
    // until reloadPreset() runs.
    presets->preset = ColorPreset::Sepia;
    presets->blend = 0.4f;
    EXPECT_EQ(presets->loadedPreset(), ColorPreset::Warm);
    EXPECT_EQ(presets->colorMatrix()[0], warm[0]);
    presets->reloadPreset();
    EXPECT_EQ(presets->loadedPreset(), ColorPreset::Sepia);
    EXPECT_NE(presets->colorMatrix()[0], warm[0]);
    // The reload can also be called by name, and that name begins with a capital, unlike the C++
    // method.
    EXPECT_TRUE(presets->call("ReloadPreset"));
}

TEST_F(ImageFilterTest, GameFilterHookDrawsThroughAMaterialFromANamedShader) {
    // Added before the shader exists, so this instance remains the copying one.
    auto* copyOnly = go->addComponent<TestGlitch>();
    camera->renderImage(src, dst);
    EXPECT_EQ(copyOnly->material, nullptr);
    EXPECT_EQ(dst.pixels(), src.pixels());

    Shader::add("CameraFilterPack/Mobile_Glitch3");
    auto* glitch = go->addComponent<TestGlitch>();
    copyOnly->setEnabled(false);
    // Clearing the destination proves that the pixels compared below come from this pass and not
    // from the earlier copy.
    dst.fill(Color::clear());
    camera->renderImage(src, dst);
    ASSERT_NE(glitch->material, nullptr);
    EXPECT_EQ(glitch->material->shader->name(), "CameraFilterPack/Mobile_Glitch3");
    EXPECT_EQ(glitch->material->getVector("_ScreenResolution"), Vector4(3, 2, 0, 0));
    EXPECT_EQ(dst.pixels(), src.pixels()); // headless: the pass is a copy

    RenderTexture small(1, 1);
    // The source has a single colour, so the expected pixel does not depend on how the resampling
    // picks or mixes pixels.
    Graphics::blit(src, small); // a destination of another size is resampled
    EXPECT_EQ(small.pixel(0, 0), src.pixel(0, 0));
}

} // namespace
} // namespace kv
