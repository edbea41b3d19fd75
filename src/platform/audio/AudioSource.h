#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Behaviour.h"

#include <memory>
#include <vector>

namespace kv {

// Plays clips on its object through the installed AudioBackend. `play` restarts the source's
// own voice; `playOneShot` adds voices that overlap it and each other. `isPlaying` is true
// while any of them sounds; `stop` and disabling silence them all. Changes of `volume` and
// `loop` reach the playing voices at the next call or frame.
class AudioSource : public Behaviour {
    KV_COMPONENT(AudioSource, Behaviour)

public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f; // 0..1
    bool loop = false;
    bool playOnAwake = true;

    void play();
    void playOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
    void stop();
    bool isPlaying();

    // A voice of its own at `point`, not tied to any source.
    static void playClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 point,
                                float volume = 1.0f);

    // Named operations for scene bindings.
    void Play() { play(); }
    void Stop() { stop(); }

    void onEnable() override;
    void onDisable() override;
    void update() override { syncVoices(); }

private:
    struct Shot {
        VoiceId id;
        float scale;
    };
    void syncVoices();

    VoiceId main_ = 0;
    std::vector<Shot> shots_;
    float sentVolume_ = 1.0f;
    bool sentLoop_ = false;
};

} // namespace kv
