/*
 * Loads layer names from JSON files and checks lookups by name and by number, masks, and the
 * handling of bad input. The name table is static and shared by the whole process, so the fixture
 * resets it after each test. Failed loads are judged by three things: the return value, the
 * captured log text and the names still in force.
 */
#include "platform/physics/LayerMask.h"
#include "platform/core/CaptureLogSink.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kv {
namespace {

// Looks for a part of a line, so cases need not spell out the full message.
bool mentions(const CaptureLogSink& log, std::string_view part) {
    for (const LogLine& line : log.lines())
        if (line.text.find(part) != std::string::npos)
            return true;
    return false;
}

class LayerMaskTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, so loaded names do not reach the next test.
    ~LayerMaskTest() override { LayerMask::resetNames(); }
    std::filesystem::path write(const std::string& text) {
        auto path = temp_.path() / "layers.json";
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. Each call overwrites the same file.
        std::ofstream(path) << text;
        return path;
    }
    test::TempFolder temp_;
};

TEST_F(LayerMaskTest, ContentFileNamesTheEngineLayers) {
    ASSERT_TRUE(LayerMask::loadNames(std::filesystem::path(KORVESSA_CONTENT_DIR) / "layers.json"));
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer("TransparentFX"), 1);
    EXPECT_EQ(LayerMask::nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::nameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::nameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::nameToLayer(""), -1);
    EXPECT_EQ(LayerMask::layerToName(4), "Water");
    EXPECT_EQ(LayerMask::getMask({"Default", "Water"}), (1 << 0) | (1 << 4));
}

TEST_F(LayerMaskTest, BadFilesKeepTheNamesAndSayWhy) {
    LayerMask::loadNames(write(R"({"layers": ["Default", "", "", "", "", "", "", "", "Enemy"]})"));
    // Enemy at 8 is the marker: it must survive every failed load below.
    ASSERT_EQ(LayerMask::nameToLayer("Enemy"), 8);
    // Builds L0 to L32, 33 names, one more than the limit.
    std::string tooMany = R"({"layers": [)";
    for (int i = 0; i < 33; ++i)
        tooMany += std::string(i ? "," : "") + "\"L" + std::to_string(i) + "\"";
    tooMany += "]}";
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"{", "is not valid JSON"},
        {"1e400", "is not valid JSON (line 1, column 5: malformed JSON: number overflow"},
        {R"({"layer": []})", "\"layers\" must be an array of names"},
        {R"({"layers": ["Default", 3]})", "\"layers\"[1] must be a string"},
        {R"({"layers": ["A", "B", "A"]})", "\"layers\"[2] repeats the name 'A'"},
        {tooMany, "has 33 entries, at most 32 are allowed"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an earlier message cannot satisfy a later check.
        CaptureLogSink::Scope log;
        auto path = write(c.text);
        EXPECT_FALSE(LayerMask::loadNames(path)) << c.text;
        EXPECT_TRUE(mentions(*log, path.string())) << c.text;
        EXPECT_TRUE(mentions(*log, c.message)) << c.text;
        EXPECT_EQ(LayerMask::nameToLayer("Enemy"), 8);
    }
    CaptureLogSink::Scope log;
    EXPECT_FALSE(LayerMask::loadNames("/nonexistent/layers.json"));
    EXPECT_TRUE(log->contains("LayerMask: cannot read /nonexistent/layers.json"));
}

} // namespace
} // namespace kv
