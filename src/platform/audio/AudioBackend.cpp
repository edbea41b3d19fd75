/*
 * Keeps the one installed sound output in a function-local static, created on first use. install
 * replaces null with a silent backend, so current can dereference without a check.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/NullAudioBackend.h"

namespace kv {

namespace {
std::shared_ptr<AudioBackend>& installed() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<NullAudioBackend>();
    return backend;
}
} // namespace

AudioBackend& AudioBackend::current() {
    return *installed();
}

void AudioBackend::install(std::shared_ptr<AudioBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
    // Listener settings live outside the backend, so a replacement must be told them.
    installed()->setListenerVolume(AudioListener::volume());
    installed()->setPaused(AudioListener::pause());
}

} // namespace kv
