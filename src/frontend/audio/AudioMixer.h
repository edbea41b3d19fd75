#pragma once

#include "platform/audio/AudioBackend.h"

#include <mutex>

namespace kv {

// The sound output's state and its mixing, without a device: the SDL backend calls mix()
// from its audio thread, everything else from the main thread, hence the lock. Clips play at
// their own rate, resampled to the output rate; positions advance only as sound is mixed.
class AudioMixer : public AudioBackend {
public:
    explicit AudioMixer(int outputRate);

    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                  std::optional<Vector3> worldPoint) override;
    void stop(VoiceId id) override;
    bool isPlaying(VoiceId id) override;
    void setVolume(VoiceId id, float volume) override;
    void setLoop(VoiceId id, bool loop) override;
    void setListenerVolume(float volume) override;
    void setPaused(bool paused) override;
    std::vector<AudioVoice> voices() override;

    // Adds the playing voices into `out`: `frames` interleaved stereo frames, cleared first.
    void mix(float* out, int frames);

private:
    struct Voice {
        AudioVoice state;
        double cursor = 0.0; // frames into the clip, fractional when resampling
    };
    Voice* find(VoiceId id);

    std::mutex mutex_;
    int outputRate_;
    float listenerVolume_ = 1.0f;
    bool paused_ = false;
    VoiceId nextId_ = 1;
    std::vector<Voice> voices_;
};

} // namespace kv
