#include "LayoutCheck.h"

#include "../platform/ui/UiFixture.h"
#include "frontend/ui/FontAtlas.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace kv::test {
namespace {

struct CaptionCase {
    const char* what;
    Vector2 captionAt; // the caption's centre; the number sits at (150, 100), 300 x 44
    const char* caption;
    bool bar; // a filled bar instead of a text
    bool flagged;
};

const CaptionCase kCaptions[] = {
    {"a label on the number's row", {-150, 100}, "Challenges", false, false},
    {"a label just above the number", {150, 150}, "Challenges", false, false},
    {"the panel's title far above", {0, 250}, "MISSION FAILED", false, true},
    {"a text beside it that has no words", {-150, 100}, "-", false, true},
    {"a bar the number reads out", {-150, 100}, "", true, false},
    {"a bar far off", {-150, -200}, "", true, true},
};

// A panel with a title or label and a number under the same parent: only a caption next to
// the number says what it counts.
TEST(LayoutCheckTest, ANumberNeedsACaptionNextToIt) {
    auto font = FontAtlas::loadMetrics(std::filesystem::path(KORVESSA_SOURCE_DIR) /
                                       "content/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    for (const CaptionCase& c : kCaptions) {
        UiWorld ui;
        GameObject* panel = ui.box(ui.canvas(), "Panel", {0, 0}, {800, 600});
        auto text = [&](const std::string& name, Vector2 at, const std::string& content) {
            auto* t = ui.box(panel, name, at, {300, 44})->addComponent<Text>();
            t->setText(content);
            t->setFontSize(30);
        };
        if (c.bar) {
            auto* fill = ui.image(panel, "Bar", c.captionAt, {300, 24})->getComponent<Image>();
            fill->setImageType(ImageType::Filled);
            fill->setFillMethod(FillMethod::Horizontal);
            fill->setFillAmount(0.5f);
        } else {
            text("Caption", c.captionAt, c.caption);
        }
        text("Value", {150, 100}, "1/1");
        const auto problems = LayoutCheck(*font).check();
        const bool flagged = std::any_of(problems.begin(), problems.end(), [](const auto& p) {
            return p.find("Panel/Value shows \"1/1\" with no caption") != std::string::npos;
        });
        EXPECT_EQ(flagged, c.flagged) << c.what;
    }
}

struct GaugeCase {
    const char* what;
    Vector2 gaugeAt; // the gauge's centre; the caption sits at (0, 0), 200 x 40
    float fill;
    bool drawnAfter; // the gauge after the caption in the hierarchy
    bool flagged;
};

const GaugeCase kGauges[] = {
    {"a ring filling behind its caption", {0, 0}, 0.1f, false, true},
    {"the same ring while empty", {0, 0}, 0.0f, false, true},
    {"the same ring full, drawn over the caption", {0, 0}, 1.0f, true, true},
    {"a ring above its caption", {0, 80}, 0.5f, false, false},
};

// A gauge's fill moves in play, so a caption anywhere in its box gets its letters crossed by the
// fill's edge at some point, whatever the fill shows when the check looks.
TEST(LayoutCheckTest, ATextMayNotLieWhereAGaugeFills) {
    auto font = FontAtlas::loadMetrics(std::filesystem::path(KORVESSA_SOURCE_DIR) /
                                       "content/fonts/DejaVuSans.ttf");
    ASSERT_TRUE(font);
    for (const GaugeCase& c : kGauges) {
        UiWorld ui;
        GameObject* panel = ui.box(ui.canvas(), "Panel", {0, 0}, {400, 400});
        auto gauge = [&] {
            auto* fill = ui.image(panel, "Gauge", c.gaugeAt, {100, 100})->getComponent<Image>();
            fill->setColor({1, 0.85f, 0.25f, 0.95f});
            fill->setImageType(ImageType::Filled);
            fill->setFillMethod(FillMethod::Radial360);
            fill->setFillAmount(c.fill);
        };
        if (!c.drawnAfter)
            gauge();
        auto* caption = ui.box(panel, "Caption", {0, 0}, {200, 40})->addComponent<Text>();
        caption->setText("AMMO");
        caption->setFontSize(20);
        if (c.drawnAfter)
            gauge();
        const auto problems = LayoutCheck(*font).check();
        const bool flagged = std::any_of(problems.begin(), problems.end(), [](const auto& p) {
            return p.find("Panel/Caption is crossed by the fill of Canvas/Panel/Gauge") !=
                   std::string::npos;
        });
        EXPECT_EQ(flagged, c.flagged) << c.what;
    }
}

} // namespace
} // namespace kv::test
