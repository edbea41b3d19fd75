#pragma once

#include "frontend/audio/AudioMixer.h"

#include <memory>

namespace kv {

// The SDL audio device that plays an AudioMixer. Where no real device opens it uses SDL's
// dummy driver, which consumes sound in real time and plays nothing, so clips still end
// when they should.
class SdlAudioOutput {
public:
    // Null (with a warning) only when not even the dummy driver starts.
    static std::unique_ptr<SdlAudioOutput> open();
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }
    bool isSilent() const { return silent_; }

private:
    SdlAudioOutput() = default;
    static void callback(void* self, unsigned char* stream, int bytes);

    std::shared_ptr<AudioMixer> mixer_;
    unsigned device_ = 0;
    bool silent_ = false;
};

} // namespace kv
