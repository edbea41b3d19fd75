/*
 * Checks three ways to get a clip: WAV bytes parsed by WavLoader, JSON recipes rendered by
 * SoundRecipe, and a whole folder read by AudioLibrary and then looked up in Assets. Both parsers
 * take the content, a clip name and a file name, and return a result that tests true with a clip
 * or false with an error text. The refusal tests are tables whose rows pair a bad input with a
 * piece of the message it must give.
 */
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/audio/WavLoader.h"
#include "platform/core/Assets.h"
#include "platform/core/CaptureLogSink.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kv {
namespace {

// Builds a 44-byte header followed by the samples. The header fields are written as given, but the
// samples take 16 bits each whatever `bits` says, so a header can claim a format its data does not
// have.
std::vector<std::uint8_t> wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    // Lowest byte first on any host: 8000 (0x1F40) becomes 40 1F 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(dataBytes);
    for (std::int16_t s : samples)
        u16(static_cast<std::uint16_t>(s));
    return b;
}

TEST(WavLoaderTest, ReadsSixteenBitStereo) {
    auto r = WavLoader::parse(wav(1, 2, 8000, 16, {16384, -32768, 0, 32767}), "duo", "duo.wav");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->channels(), 2);
    // Four samples on two channels are two frames. Values are divided by 32768, so -32768 becomes
    // exactly -1 and 32767 stays just below 1.
    EXPECT_EQ(r.clip->frames(), 2);
    EXPECT_FLOAT_EQ(r.clip->length(), 2.0f / 8000.0f);
    EXPECT_EQ(r.clip->samples(), (std::vector<float>{0.5f, -1.0f, 0.0f, 32767.0f / 32768.0f}));
}

TEST(WavLoaderTest, RefusesMalformedFilesNamingThem) {
    auto good = wav(1, 1, 8000, 16, {1, 2, 3, 4});
    // The data chunk still announces 8 bytes, but 5 are left of it.
    const std::vector<std::uint8_t> truncated(good.begin(), good.end() - 3);
    // Three samples are 6 bytes, one and a half stereo frames of 4 bytes.
    auto oddData = wav(1, 2, 8000, 16, {1, 2, 3});
    // The surround row has six samples, one complete frame, so that the channel count is what gets
    // refused.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"empty", {}, "is not a RIFF/WAVE file"},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'},
         "is not a RIFF/WAVE"},
        {"truncated", truncated, "runs past the end"},
        {"float", wav(3, 1, 8000, 16, {1}), "is not PCM"},
        {"8-bit", wav(1, 1, 8000, 8, {1}), "8-bit"},
        {"surround", wav(1, 6, 8000, 16, {1, 2, 3, 4, 5, 6}), "6 channels"},
        {"rate 0", wav(1, 1, 0, 16, {1}), "sample rate"},
        {"half frame", oddData, "inside a sample frame"},
    };
    for (const Case& c : cases) {
        auto r = WavLoader::parse(c.bytes, "x", "sounds/bad.wav");
        EXPECT_FALSE(r) << c.name;
        EXPECT_NE(r.error.find("sounds/bad.wav"), std::string::npos) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(SoundRecipeTest, SynthesisesTheRequestedLengthWithinRange) {
    auto r = SoundRecipe::parse(R"({"length": 0.5, "sampleRate": 8000, "layers": [
        {"wave": "sine", "frequency": 440, "volume": 1},
        {"wave": "noise", "frequency": 2000, "volume": 1, "start": 0.25, "attack": 0.01}]})",
                                "zap", "zap.json");
    // Stops here on failure, as the lines below dereference the clip.
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.clip->name(), "zap");
    EXPECT_EQ(r.clip->frames(), 4000);
    // From 0.25 s on the sine and the noise overlap at full volume, where their sum can pass 1.
    float peak = 0.0f;
    for (float s : r.clip->samples())
        peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.9f);
    EXPECT_LE(peak, 1.0f); // two full layers are clipped, not wrapped
    // Same recipe, same samples.
    auto again = SoundRecipe::parse(R"({"length": 0.5, "sampleRate": 8000, "layers": [
        {"wave": "sine", "frequency": 440, "volume": 1},
        {"wave": "noise", "frequency": 2000, "volume": 1, "start": 0.25, "attack": 0.01}]})",
                                    "zap", "zap.json");
    // Exact equality, so the noise layer has to repeat sample for sample too.
    EXPECT_EQ(again.clip->samples(), r.clip->samples());
}

TEST(SoundRecipeTest, RefusesBadRecipesNamingFileAndKey) {
    // Column 16 is the last digit of 1e999. The organ is reported as layers[1] because indexes
    // count from 0 and the sine before it is valid; an end of 2 lies outside a length of 1.
    struct Case {
        const char* json;
        const char* why;
    } cases[] = {
        {"{", "is not valid JSON"},
        {R"({"length": 1e999})",
         "is not valid JSON (line 1, column 16: malformed JSON: number overflow parsing '1e999')"},
        {"[]", "must be an object"},
        {R"({"layers": [{"wave": "sine"}]})", "length is missing"},
        {R"({"length": "long", "layers": [{"wave": "sine"}]})", "length must be a number"},
        {R"({"length": 1000, "layers": [{"wave": "sine"}]})", "length must be between"},
        {R"({"length": 1})", "layers must be a non-empty array"},
        {R"({"length": 1, "layers": [{"wave": "sine"}, {"wave": "organ"}]})",
         "layers[1].wave must be one of"},
        {R"({"length": 1, "layers": [{"wave": "sine", "end": 2}]})", "layers[0].end"},
    };
    for (const Case& c : cases) {
        auto r = SoundRecipe::parse(c.json, "x", "content/sounds/x.json");
        EXPECT_FALSE(r) << c.json;
        EXPECT_NE(r.error.find("content/sounds/x.json"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.json << ": " << r.error;
    }
}

TEST(AudioLibraryTest, LoadsTheGamesOwnSounds) {
    CaptureLogSink::Scope log;
    const int loaded = AudioLibrary::loadFolder(std::string(KORVESSA_CONTENT_DIR) + "/sounds");
    // The text is streamed only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log->lines().empty()) << log->lines().front().text;
    // A lower bound, so further sounds in the folder do not break the test.
    EXPECT_GE(loaded, 6);
    for (const char* name : {"shot", "explosion", "click", "music_loop", "success", "failure"}) {
        // Clips are looked up by bare name, without folder or extension.
        auto clip = Assets::find<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
    }
    // The loop has ended the test if this clip is missing, so the pointer is not null here.
    EXPECT_FLOAT_EQ(Assets::find<AudioClip>("music_loop")->length(), 4.8f);
}

} // namespace
} // namespace kv
