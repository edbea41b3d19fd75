/*
 * Holds the master volume and pause flag in this file's variables and passes each change to the
 * backend current at that moment. The getters answer from here without asking it.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioBackend.h"

#include <algorithm>

namespace kv {

namespace {
float g_volume = 1.0f;
bool g_paused = false;
} // namespace

float AudioListener::volume() {
    return g_volume;
}

void AudioListener::setVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    AudioBackend::current().setListenerVolume(g_volume);
}

bool AudioListener::pause() {
    return g_paused;
}

void AudioListener::setPause(bool paused) {
    g_paused = paused;
    AudioBackend::current().setPaused(paused);
}

} // namespace kv
