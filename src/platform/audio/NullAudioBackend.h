#pragma once

#include "platform/audio/AudioBackend.h"

#include <functional>

namespace kv {

// Plays nothing but keeps the exact state a mixer would: which voices play, how far each has
// got, their volumes. Its clock is the current world's real time (unscaled), or `now` when
// given; it is read on every call, so no frame hook is needed.
class NullAudioBackend : public AudioBackend {
public:
    explicit NullAudioBackend(std::function<double()> now = {});

    VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                  std::optional<Vector3> worldPoint) override;
    void stop(VoiceId id) override;
    bool isPlaying(VoiceId id) override;
    void setVolume(VoiceId id, float volume) override;
    void setLoop(VoiceId id, bool loop) override;
    void setListenerVolume(float volume) override { listenerVolume_ = volume; }
    void setPaused(bool paused) override;
    std::vector<AudioVoice> voices() override;

    float listenerVolume() const { return listenerVolume_; }
    bool paused() const { return paused_; }

private:
    struct Voice {
        AudioVoice state;
        double startedAt; // on the audio clock (unit: seconds)
    };
    void sync();
    Voice* find(VoiceId id);

    std::function<double()> now_;
    double lastNow_ = 0.0;
    double audioTime_ = 0.0; // real seconds played, pauses excluded
    bool paused_ = false;
    float listenerVolume_ = 1.0f;
    VoiceId nextId_ = 1;
    std::vector<Voice> voices_;
};

} // namespace kv
