/*
 * Runs image filters on small pictures painted on the CPU and checks the pixels read back from the
 * GPU. A test adds filter components to the camera, and run() uploads the picture, sends it
 * through a new chain and returns the result. A table of cases checks filters one at a time or in
 * a short chain, while another compares the fused pass with separate passes. The last tests cover
 * filters that draw with their own material, and shaders that fail to compile or have no pass. The
 * filters run in the order in which they were added.
 */
#include "GlTest.h"

#include "frontend/filters/FilterChain.h"
#include "frontend/filters/FilterPass.h"
#include "frontend/filters/FilterShaders.h"
#include "frontend/gl/GlProgram.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/core/GameObject.h"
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

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace kv::test {
namespace {

// Small enough to compare whole pictures, and wide enough for flat areas on both sides of an edge.
constexpr int kW = 64;
constexpr int kH = 32;

// Fills the picture row by row, four bytes a pixel in the order r, g, b, a, which is the order
// channel() indexes. Colours must lie within 0..1, because the cast to a byte would wrap anything
// larger. Rounding takes 0.5 to 128.
Picture paint(const std::function<Color(int, int)>& colorAt) {
    Picture p{kW, kH, {}};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Color c = colorAt(x, y);
            for (float v : {c.r, c.g, c.b, c.a})
                p.rgba.push_back(static_cast<std::uint8_t>(std::lround(v * 255.0f)));
        }
    return p;
}

// Dark blue on the left to light orange on the right.
Picture gradient() {
    // The colour depends on x alone, so the cases can read a single row. The last column is 255,
    // 204, 153.
    return paint([](int x, int) {
        float t = static_cast<float>(x) / (kW - 1);
        return Color{t, 0.8f * t, 0.1f + 0.5f * t, 1.0f};
    });
}
Picture solid(Color c) {
    return paint([c](int, int) { return c; });
}
// Black on the left half, white on the right.
Picture step() {
    // The edge lies between x 31 and x 32.
    return paint([](int x, int) { return x < kW / 2 ? Color::black() : Color::white(); });
}

int channel(const Picture& p, int x, int y, int c) {
    return p.at(x, y)[c];
}

class FilterChainTest : public GlTest {
protected:
    // The shaders are registered before a test makes a filter, since MaterialHookFilter looks its
    // shader up by name while it is being constructed.
    void SetUp() override {
        GlTest::SetUp();
        FilterPass::registerShaders();
        camera = GameObject::create("Camera")->addComponent<Camera>();
    }

    // Each call builds its own pass and chain, so no picture or state of an earlier run leaks into
    // the next. The filters come from the camera's game object and must be added before the call.
    // The result is a reference, so its pixels are read out while the chain is still alive.
    Picture run(const Picture& input, bool fused = true, float time = 0.0f) {
        FilterPass pass;
        FilterChain chain(pass);
        chain.setFused(fused);
        chain.cameraTarget(input.width, input.height).upload(input.rgba);
        const RenderTarget& out = chain.run(*camera, time);
        return {out.width(), out.height(), out.readPixels()};
    }

    World world;
    Camera* camera = nullptr;
};

// One row of the table: a picture, the filters to put on the camera and the check of the result.
// The input is a function, so the picture is painted when the test runs and not when the table is
// built.
struct FilterCase {
    const char* name;
    Picture (*input)();
    std::function<void(GameObject&)> addFilters;
    std::function<void(const Picture& in, const Picture& out)> check;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

const FilterCase kCases[] = {
    {"GrayscaleGivesEqualChannels", gradient,
     [](GameObject& o) { o.addComponent<GrayscaleFilter>()->fade = 1.0f; },
     [](const Picture&, const Picture& out) {
         // Neighbouring channels are compared with a tolerance of 1 to allow for rounding to
         // bytes.
         for (int x = 0; x < kW; ++x) {
             EXPECT_NEAR(channel(out, x, 5, 0), channel(out, x, 5, 1), 1) << "x " << x;
             EXPECT_NEAR(channel(out, x, 5, 1), channel(out, x, 5, 2), 1) << "x " << x;
         }
     }},
    {"ThresholdGivesOnlyBlackAndWhite", gradient,
     [](GameObject& o) { o.addComponent<ThresholdFilter>()->threshold = 0.5f; },
     [](const Picture&, const Picture& out) {
         // The three channels share one set, so it must hold both extremes and nothing between
         // them. The two ends of the row then show which side turns black.
         std::set<int> values;
         for (int x = 0; x < kW; ++x)
             for (int c = 0; c < 3; ++c)
                 values.insert(channel(out, x, 5, c));
         EXPECT_EQ(values, (std::set<int>{0, 255}));
         EXPECT_EQ(channel(out, 0, 5, 0), 0);
         EXPECT_EQ(channel(out, kW - 1, 5, 0), 255);
     }},
    {"PosterizeLimitsTheLevels", gradient,
     [](GameObject& o) {
         auto* f = o.addComponent<PosterizeFilter>();
         f->colors = 4.0f;
         f->gamma = 0.8f;
     },
     [](const Picture&, const Picture& out) {
         for (int c = 0; c < 3; ++c) {
             std::set<int> levels;
             for (int x = 0; x < kW; ++x)
                 levels.insert(channel(out, x, 5, c));
             // The upper bound is the number of colours asked for. The lower bound catches a
             // filter that flattens the gradient to a single level.
             EXPECT_LE(levels.size(), 4u) << "channel " << c;
             EXPECT_GE(levels.size(), 2u) << "channel " << c;
         }
     }},
    {"HueShiftOf180TurnsRedToCyan", [] { return solid(Color::red()); },
     [](GameObject& o) { o.addComponent<HueSaturationValueFilter>()->hueShift = 180.0f; },
     [](const Picture&, const Picture& out) {
         // Red at hue 0 moves to 180, so 255, 0, 0 becomes 0, 255, 255.
         EXPECT_LE(channel(out, 10, 10, 0), 2);
         EXPECT_GE(channel(out, 10, 10, 1), 253);
         EXPECT_GE(channel(out, 10, 10, 2), 253);
     }},
    {"BrightnessContrastSaturationBrightens",
     [] {
         // 0.3 is stored as 77, and doubling it gives 154. The check expects 0.6 * 255 = 153 and
         // its tolerance of 2 covers the rounding.
         return solid(Color{0.3f, 0.3f, 0.3f, 1});
     },
     [](GameObject& o) {
         auto* f = o.addComponent<BrightnessContrastSaturationFilter>();
         f->brightness = 2.0f;
         f->contrast = 1.0f;
         f->saturation = 1.0f;
     },
     [](const Picture&, const Picture& out) { EXPECT_NEAR(channel(out, 3, 3, 0), 153, 2); }},
    {"NeonIsDarkOnFlatAreasAndBrightOnEdges", step,
     [](GameObject& o) { o.addComponent<NeonEdgeFilter>(); },
     [](const Picture&, const Picture& out) {
         // These columns lie well away from the step at x 32, two on the black side and two on the
         // white, so brightness alone must not light them up.
         for (int x : {2, 10, kW - 10, kW - 3})
             EXPECT_LT(channel(out, x, 10, 1), 8) << "flat at x " << x;
         EXPECT_GT(channel(out, kW / 2, 10, 1), 128) << "on the edge";
     }},
    {"ThermalMapsDarkToColdAndBrightToWarm", gradient,
     [](GameObject& o) { o.addComponent<ThermalVisionFilter>(); },
     [](const Picture&, const Picture& out) {
         // One column in from each end of the gradient, the darkest and the brightest parts of the
         // picture.
         const std::uint8_t* cold = out.at(1, 16);
         const std::uint8_t* warm = out.at(kW - 2, 16);
         EXPECT_GT(cold[2], cold[0]) << "dark reads as cold blue";
         EXPECT_GT(warm[0], warm[2]) << "bright reads as warm red-yellow";
         EXPECT_GT(warm[0] + warm[1], cold[0] + cold[1]);
     }},
    {"BlueprintDrawsPencilOnBackColor", step,
     [](GameObject& o) { o.addComponent<BlueprintFilter>()->paperToBackColorFade = 0.0f; },
     [](const Picture&, const Picture& out) {
         const std::uint8_t* paper = out.at(8, 16);
         EXPECT_GT(paper[2], paper[0]) << "flat parts are blue paper";
         // The strokes wobble by up to a pixel, so the line is on one side of the step.
         EXPECT_GT(std::max(out.at(kW / 2 - 1, 16)[0], out.at(kW / 2, 16)[0]), 200)
             << "the edge is drawn in the white pencil";
     }},
    {"GlitchAtZeroLeavesThePicture", gradient,
     [](GameObject& o) {
         // Both amounts must be 0, as the next case shows that the defaults alter the picture. The
         // comparison is byte for byte, so even a rounding error in the pass would show.
         auto* f = o.addComponent<GlitchFilter>();
         f->intensity = 0.0f;
         f->noise = 0.0f;
     },
     [](const Picture& in, const Picture& out) { EXPECT_EQ(in.rgba, out.rgba); }},
    {"GlitchWithNoiseChangesThePicture", gradient,
     [](GameObject& o) { o.addComponent<GlitchFilter>(); },
     [](const Picture& in, const Picture& out) { EXPECT_NE(in.rgba, out.rgba); }},
    {"ColorPresetSepiaWarmsGrey", [] { return solid(Color::gray()); },
     [](GameObject& o) {
         // The preset is chosen first and then loaded. The grey input has equal channels, so any
         // order among red, green and blue comes from the filter.
         auto* f = o.addComponent<ColorPresetFilter>();
         f->preset = ColorPreset::Sepia;
         f->reloadPreset();
     },
     [](const Picture&, const Picture& out) {
         EXPECT_GT(channel(out, 3, 3, 0), channel(out, 3, 3, 1));
         EXPECT_GT(channel(out, 3, 3, 1), channel(out, 3, 3, 2));
     }},
    {"DisabledFilterLeavesThePicture", gradient,
     [](GameObject& o) { o.addComponent<ThresholdFilter>()->setEnabled(false); },
     [](const Picture& in, const Picture& out) { EXPECT_EQ(in.rgba, out.rgba); }},
    // Three passes: the picture goes out to the pair and back twice.
    {"ChainRunsInTheOrderAdded", [] { return solid(Color::red()); },
     [](GameObject& o) {
         o.addComponent<HueSaturationValueFilter>()->hueShift = 180.0f;
         o.addComponent<ThresholdFilter>()->threshold = 0.75f;
         o.addComponent<HueSaturationValueFilter>()->value = 0.5f;
     },
     [](const Picture&, const Picture& out) {
         // red -> cyan (luma 0.7, under the level) -> black -> black; the other order of the
         // first two would give white and then grey.
         EXPECT_LE(channel(out, 3, 3, 1), 2);
     }},
};

// Joins the fixture, with its camera and run(), to the table's parameter, so each case starts with
// a new camera that has no filters.
class FilterKindTest : public FilterChainTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterKindTest, ChangesTheKnownPicture) {
    const FilterCase& c = GetParam();
    // The filters go on first because run() takes whatever the camera's object holds at that
    // moment.
    c.addFilters(camera->gameObject());
    const Picture in = c.input();
    const Picture out = run(in);
    ASSERT_EQ(out.width, in.width);
    c.check(in, out);
}

// The case name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Filters, FilterKindTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Squares, stripes and a gradient, so edges, flat parts and every brightness are present.
Picture busy() {
    // Squares of 8 pixels win over the stripes, which take each fifth row elsewhere. At x 0 and y
    // 0 the sum is 0 and a square is drawn; at x 8 and y 0 the sum is 1, so row 0 is a stripe
    // there.
    return paint([](int x, int y) {
        const float t = static_cast<float>(x) / (kW - 1);
        if ((x / 8 + y / 8) % 3 == 0)
            return Color{0.9f, 0.85f * t, 0.2f, 1.0f};
        if (y % 5 == 0)
            return Color{0.05f, 0.1f, 0.3f + 0.5f * t, 1.0f};
        return Color{0.3f * t, 0.5f, 0.25f + 0.1f * t, 1.0f};
    });
}

// The filter of one vision mode; the test puts the glitch on the camera before it.
struct StackCase {
    const char* mode;
    std::function<void(GameObject&)> add;
    bool neighbours; // reads pixels around each one
};

const StackCase kStacks[] = {
    {"None", [](GameObject& o) { o.addComponent<GrayscaleFilter>(); }, false},
    {"PreFilters",
     [](GameObject& o) {
         auto* f = o.addComponent<ColorPresetFilter>();
         f->preset = ColorPreset::Night;
         f->reloadPreset();
     },
     false},
    {"NewPosterize", [](GameObject& o) { o.addComponent<PosterizeFilter>()->colors = 5.0f; },
     false},
    {"ThermalVision", [](GameObject& o) { o.addComponent<ThermalVisionFilter>(); }, true},
    {"BluePrint", [](GameObject& o) { o.addComponent<BlueprintFilter>(); }, true},
    {"HSV", [](GameObject& o) { o.addComponent<HueSaturationValueFilter>(); }, false},
    {"Neon", [](GameObject& o) { o.addComponent<NeonEdgeFilter>(); }, true},
    {"Threshold", [](GameObject& o) { o.addComponent<ThresholdFilter>()->threshold = 0.45f; },
     false},
    {"BrightContrastSaturation",
     [](GameObject& o) { o.addComponent<BrightnessContrastSaturationFilter>(); }, false},
};

// One fused pass draws what the same filters draw one pass after another: the drone stack of
// every vision mode (glitch, grayscale when no mode is on, the mode's filter). Filters that
// read neighbours take them from the scene picture, not from the glitch layer, so for them
// the two pictures differ by the glitch's grain and tears there; at the mission's glitch
// amounts that stays small.
TEST_F(FilterChainTest, FusedStackDrawsTheSamePictureAsOnePassPerFilter) {
    const Picture in = busy();
    for (const StackCase& c : kStacks) {
        SCOPED_TRACE(c.mode);
        // A new world and camera for each mode, so that filters from the previous mode do not pile
        // up in the stack.
        World w;
        camera = GameObject::create("Camera")->addComponent<Camera>();
        auto* glitch = camera->gameObject().addComponent<GlitchFilter>();
        // Only the modes that read neighbours get these set amounts. The others keep the glitch's
        // defaults, since both ways of drawing should agree there almost exactly.
        if (c.neighbours) {
            glitch->intensity = 0.35f;
            glitch->noise = 0.35f;
        }
        c.add(camera->gameObject());
        // Time 3.45 tears a few bands and moves the grain.
        const Picture fused = run(in, true, 3.45f);
        const Picture apart = run(in, false, 3.45f);
        ASSERT_EQ(fused.rgba.size(), apart.rgba.size());
        // Counts channels and not pixels: 64 * 32 * 4 = 8192, alpha included.
        const std::size_t n = fused.rgba.size();
        int worst = 0;
        std::size_t off = 0, total = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int d = std::abs(int(fused.rgba[i]) - int(apart.rgba[i]));
            worst = std::max(worst, d);
            // The comparison adds 1 or 0, so this counts the channels beyond the limit, while
            // total sums the differences for the mean.
            off += d > (c.neighbours ? 24 : 1);
            total += static_cast<std::size_t>(d);
        }
        if (c.neighbours) {
            // At most 81 of the 8192 channels may be far apart, and the mean difference may not
            // exceed 3.
            EXPECT_LE(off, n / 100) << "channels more than 24 apart";
            EXPECT_LE(total, n * 3) << "mean difference";
        } else {
            // Up to 16 channels may be 2 apart; a difference of 3 in a single one fails the next
            // check.
            EXPECT_LE(off, n / 500) << "channels more than 1 apart";
            EXPECT_LE(worst, 2) << "largest difference of a channel";
        }
        // Without this, two runs that both merely copied the input would agree and pass.
        EXPECT_NE(fused.rgba, in.rgba) << "the stack changed the picture";
    }
}

// The game's own filters draw through Graphics::blit with a material of their own, also into
// pictures they made themselves and read on the CPU.
class MaterialHookFilter : public ImageFilter {
    KV_COMPONENT(MaterialHookFilter, ImageFilter)
public:
    // Looked up when the component is made, so the shaders must be registered by then.
    Material material{Shader::find("Filters/Mobile_Glitch3")};
    RenderTexture own{kW, kH};
    bool standInsHadPixels = false;
    void onRenderImage(RenderTexture& source, RenderTexture& destination) override {
        // Once set it stays set, so one check covers all earlier runs of the filter.
        standInsHadPixels |= source.hasPixels() || destination.hasPixels();
        material.setVector("_ScreenResolution",
                           Vector4{float(source.width()), float(source.height()), 0, 0});
        // The material draws into the filter's own picture, and a plain copy passes that on.
        // Drawing straight to the destination would leave nothing in own for the test to read on
        // the CPU.
        Graphics::blit(source, own, material);
        Graphics::blit(own, destination);
    }
};
KV_REGISTER(MaterialHookFilter) {}

TEST_F(FilterChainTest, MaterialHookSetsNamedProperties) {
    auto* f = camera->gameObject().addComponent<MaterialHookFilter>();
    ASSERT_TRUE(f->material.shader) << "the glitch pass is registered by name";
    const Picture in = solid(Color{0.5f, 0.5f, 0.5f, 1});
    // With the amounts at 0 the pass must return the input unchanged. That gives a known start, so
    // the later change can only come from the one property set again.
    for (const char* p : {"_Glitch", "_Noise", "_ScanLines"})
        f->material.setFloat(p, 0.0f);
    EXPECT_EQ(run(in).rgba, in.rgba) << "all amounts at 0";
    EXPECT_NEAR(f->own.pixel(5, 5).r, 0.5f, 0.01f) << "the CPU picture got the result";
    // The pictures the window hands a filter live on the GPU: no CPU copy is ever made of them.
    EXPECT_FALSE(f->standInsHadPixels);

    f->material.setFloat("_ScanLines", 1.0f);
    const Picture lined = run(in);
    // Holds the distinct red values of one column. The input is flat grey, so more than one value
    // means that rows differ, and the largest may not exceed the input's 128: lines darken and
    // never brighten.
    std::set<int> rows;
    for (int y = 0; y < kH; ++y)
        rows.insert(channel(lined, 5, y, 0));
    EXPECT_GT(rows.size(), 1u) << "scan lines darken some rows";
    EXPECT_LE(*rows.rbegin(), 128);
}

TEST_F(FilterChainTest, BadShadersAreReportedByNameAndCopy) {
    // Opened before the build so that it catches the compile message.
    CaptureLogSink::Scope log;
    // The vertex source is the real one and only the fragment text is broken, so the message must
    // name the fragment stage. A failed build returns null.
    EXPECT_EQ(GlProgram::build("Broken", FilterShaders::vertexSource(), "#version 300 es\nnope"),
              nullptr);
    EXPECT_TRUE(log->lines().size() == 1 &&
                log->lines()[0].text.find("Shader 'Broken' (fragment stage) does not compile") !=
                    std::string::npos);

    auto* f = camera->gameObject().addComponent<MaterialHookFilter>();
    // Gives the material a shader that has a name but no pass to draw it. The filter still runs,
    // and the picture must come through both blits unchanged, with the missing name in the log.
    f->material.shader = Shader::add("Filters/NoSuchPass");
    const Picture in = gradient();
    EXPECT_EQ(run(in).rgba, in.rgba);
    EXPECT_TRUE(log->contains("[Frontend] No pass for the shader 'Filters/NoSuchPass'; the "
                              "picture is copied"));
}

} // namespace
} // namespace kv::test
