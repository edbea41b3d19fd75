#pragma once

#include "platform/audio/AudioVoice.h"

#include <memory>
#include <vector>

namespace kv {

// The sound output: starts and stops voices and mixes them. Sounds run in real time, so a
// paused game clock (time scale 0) does not stop them; only the listener pause does. A voice
// that is not looping ends by itself after its clip's length and then reads as not playing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual VoiceId start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                          std::optional<Vector3> worldPoint) = 0;
    virtual void stop(VoiceId id) = 0;
    virtual bool isPlaying(VoiceId id) = 0;
    virtual void setVolume(VoiceId id, float volume) = 0;
    // Turning looping off lets the current pass play to its end.
    virtual void setLoop(VoiceId id, bool loop) = 0;
    virtual void setListenerVolume(float volume) = 0;
    virtual void setPaused(bool paused) = 0;
    // The voices still playing (or paused), oldest first.
    virtual std::vector<AudioVoice> voices() = 0;

    // The installed backend; a NullAudioBackend until one is installed.
    static AudioBackend& current();
    // Installs `backend` (null: a fresh NullAudioBackend) and gives it the listener state.
    static void install(std::shared_ptr<AudioBackend> backend);
};

} // namespace kv
