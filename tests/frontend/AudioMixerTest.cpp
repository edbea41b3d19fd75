/*
 * Mixes constant clips into an interleaved stereo buffer, then reads back samples and voice
 * positions. Clip and mixer share a rate of 1000, so one output frame moves a voice on by one clip
 * frame.
 */
#include "frontend/audio/AudioMixer.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A mono clip of 100 frames at 0.5, mixed at the clip's own rate.
std::shared_ptr<const AudioClip> flatClip() {
    return std::make_shared<AudioClip>("flat", 1000, 1, std::vector<float>(100, 0.5f));
}

TEST(AudioMixerTest, MixesWithVoiceAndListenerVolume) {
    AudioMixer mixer(1000);
    mixer.start(flatClip(), 0.5f, false, std::nullopt);
    mixer.start(flatClip(), 1.0f, false, std::nullopt);
    mixer.setListenerVolume(0.5f);
    std::vector<float> out(2 * 10);
    mixer.mix(out.data(), 10);
    EXPECT_FLOAT_EQ(out[0], 0.375f); // (0.25 + 0.5) * 0.5, both ears
    EXPECT_FLOAT_EQ(out[1], 0.375f);
}

TEST(AudioMixerTest, VoicesEndAfterTheirClipLoopsGoOnAndPauseHolds) {
    AudioMixer mixer(1000);
    const VoiceId once = mixer.start(flatClip(), 1.0f, false, std::nullopt);
    const VoiceId looped = mixer.start(flatClip(), 1.0f, true, std::nullopt);
    std::vector<float> out(2 * 60);
    mixer.setPaused(true);
    mixer.mix(out.data(), 60);
    EXPECT_EQ(out[0], 0.0f) << "paused: silence";
    EXPECT_EQ(mixer.voices()[0].position, 0) << "and no progress";
    mixer.setPaused(false);
    // Since the pause held both voices at 0, this call ends at frame 60 and the next one passes
    // the clip's end at 100.
    mixer.mix(out.data(), 60);
    EXPECT_TRUE(mixer.isPlaying(once));
    mixer.mix(out.data(), 60);
    EXPECT_FALSE(mixer.isPlaying(once)) << "100 frames are over";
    EXPECT_FLOAT_EQ(out[2 * 59], 0.5f) << "only the loop is left";
    ASSERT_TRUE(mixer.isPlaying(looped));
    // Two unpaused mixes make 120 frames, so the loop wrapped to 20. It is at index 0 because the
    // ended voice has left the list.
    EXPECT_EQ(mixer.voices()[0].position, 20);
}

} // namespace
} // namespace kv
