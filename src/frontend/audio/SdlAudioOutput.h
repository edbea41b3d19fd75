#pragma once

#include "frontend/audio/AudioMixer.h"

#include <memory>
#include <string>

namespace kv {

// The SDL audio device that plays an AudioMixer: the first of SDL's drivers that opens a
// device. Where none does it uses SDL's dummy driver, which consumes sound in real time and
// plays nothing, so clips still end when they should.
class SdlAudioOutput {
public:
    // `report` is the one line to log: the driver in use, or that the game plays silently and
    // why each driver failed. Null only when not even the dummy driver starts. The drivers'
    // own messages on standard error are dropped while they are tried: call it before other
    // threads write there.
    static std::unique_ptr<SdlAudioOutput> open(std::string& report);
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
