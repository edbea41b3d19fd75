/*
 * Plays sources through a NullAudioBackend and checks the voices it reports as simulated time goes
 * by. The fixture installs the backend before it creates the source, and a started sound shows up
 * as an entry in voices() with its position, volume and optional world point. Positions count
 * samples at 1000 Hz, so one frame of 0.02 s moves a voice by 20. The installed backend and the
 * listener's volume and pause are static state, which the destructor puts back after each test.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/SimulatedClock.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A world at 50 frames per second (0.02 s each) with a fresh null backend.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : world(std::make_unique<SimulatedClock>(50.0)) {
        backend = std::make_shared<NullAudioBackend>();
        AudioBackend::install(backend);
        source = GameObject::create("speaker")->addComponent<AudioSource>();
        world.frame();
    }
    ~AudioSourceTest() override {
        // Without this the 0.25 set in one of the tests would still hold when the next one starts.
        AudioListener::setVolume(1.0f);
        AudioListener::setPause(false);
        AudioBackend::install(nullptr);
    }
    // Half a second of silence at 1000 Hz.
    static std::shared_ptr<AudioClip> clip(float seconds = 0.5f) {
        // The vector is value-initialised, so its samples are 0; 0.5 s gives 500 of them on one
        // channel.
        return std::make_shared<AudioClip>(
            "beep", 1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000)));
    }

    World world;
    std::shared_ptr<NullAudioBackend> backend;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthInRealTimeEvenWithTheGameClockStopped) {
    source->clip = clip(0.5f);
    source->play();
    Time::setTimeScale(0.0f);
    world.runFrames(20); // 0.4 s
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(backend->voices().size(), 1u);
    // 20 frames of 0.02 s are 0.4 s, or 400 samples, although the time scale is 0.
    EXPECT_NEAR(backend->voices()[0].position, 400, 1);
    world.runFrames(6); // 0.52 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopSilencesEverything) {
    source->clip = clip(1.0f);
    source->volume = 0.5f;
    source->play();
    source->playOneShot(clip(0.2f), 0.5f);
    source->playOneShot(clip(0.2f));
    // A copy taken at this moment: the main voice first, then the one-shots in the order they were
    // started. A one-shot's volume is the source's times its own: 0.5 * 0.5 = 0.25, and 0.5 where
    // no scale is given.
    auto voices = backend->voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.5f);

    world.runFrames(15); // the one-shots (0.2 s) are over, the main voice goes on
    EXPECT_EQ(backend->voices().size(), 1u);
    source->playOneShot(clip(0.2f));
    source->play(); // restarts the main voice only
    EXPECT_EQ(backend->voices().size(), 2u);
    // The restarted main voice now stands behind the running one-shot and begins at sample 0.
    EXPECT_EQ(backend->voices().back().position, 0);

    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->voices().empty());
}

TEST_F(AudioSourceTest, VolumeAndLoopReachThePlayingVoice) {
    source->clip = clip(0.2f);
    source->loop = true;
    source->play();
    world.runFrames(25); // 0.5 s: two and a half passes
    EXPECT_TRUE(source->isPlaying());
    // 500 samples into a clip of 200 leave 100 in the third pass.
    EXPECT_NEAR(backend->voices()[0].position, 100, 1);

    source->volume = 0.3f;
    source->loop = false; // the current pass plays out
    // The third pass ends at 0.6 s. This frame and the next three lead to 0.58 s, still inside it;
    // another three lead to 0.64 s.
    world.frame();
    EXPECT_FLOAT_EQ(backend->voices()[0].volume, 0.3f);
    world.runFrames(3);
    EXPECT_TRUE(source->isPlaying());
    world.runFrames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndPauseFreezesVoices) {
    AudioListener::setVolume(1.5f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::setVolume(0.25f);
    EXPECT_EQ(backend->listenerVolume(), 0.25f);

    source->clip = clip(0.5f);
    source->play();
    // 10 frames bring the voice to sample 200. The pause then lasts 1 s, longer than the whole
    // clip, and the 16 frames after it make 0.2 + 0.32 = 0.52 s of play.
    world.runFrames(10);
    AudioListener::setPause(true);
    world.runFrames(50);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(backend->voices()[0].position, 200, 1);
    AudioListener::setPause(false);
    world.runFrames(16);
    EXPECT_FALSE(source->isPlaying());

    // A newly installed backend takes over the listener state.
    auto next = std::make_shared<NullAudioBackend>();
    AudioBackend::install(next);
    EXPECT_EQ(next->listenerVolume(), 0.25f);
}

TEST_F(AudioSourceTest, PlayOnAwakeDisableAndPointSounds) {
    GameObject* go = GameObject::create("ambience");
    // Inactive while it is set up, so that the clip is in place when activation wakes the
    // component and starts the sound without a call of play().
    go->setActive(false);
    auto* ambience = go->addComponent<AudioSource>();
    ambience->clip = clip(5.0f);
    go->setActive(true);
    EXPECT_TRUE(ambience->isPlaying());
    ambience->setEnabled(false);
    EXPECT_FALSE(ambience->isPlaying());

    AudioSource::playClipAtPoint(clip(0.1f), {1, 2, 3}, 0.7f);
    auto voices = backend->voices();
    // A single voice also shows that disabling the ambience took its voice out of the backend.
    ASSERT_EQ(voices.size(), 1u);
    ASSERT_TRUE(voices[0].worldPoint.has_value());
    EXPECT_EQ(*voices[0].worldPoint, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(voices[0].volume, 0.7f);
}

TEST_F(AudioSourceTest, PlayWithoutAClipIsSilent) {
    // Neither a missing clip nor a null one-shot may create a voice.
    source->play();
    source->playOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->voices().empty());
}

} // namespace
} // namespace kv
