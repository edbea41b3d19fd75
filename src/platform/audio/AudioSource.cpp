/*
 * Drives one main voice and a list of one-shot voices by the ids the backend hands out. The
 * backend ends voices on its own, so `syncVoices` must run before the ids are relied on; `update`,
 * `isPlaying` and `playOneShot` do this. Enabling may start the main voice and disabling stops
 * everything.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"

#include <algorithm>

namespace kv {

KV_REGISTER(AudioSource) {
    KV_FIELD(clip);
    KV_FIELD(volume);
    KV_FIELD(loop);
    KV_FIELD(playOnAwake);
    KV_OP(Play);
    KV_OP(Stop);
}

// Forgets ended voices first, so that new settings go only to voices still playing. The sent
// values are remembered, and an unchanged setting costs no backend call.
void AudioSource::syncVoices() {
    AudioBackend& out = AudioBackend::current();
    std::erase_if(shots_, [&](const Shot& s) { return !out.isPlaying(s.id); });
    if (main_ != 0 && !out.isPlaying(main_))
        main_ = 0;
    if (volume != sentVolume_) {
        if (main_ != 0)
            out.setVolume(main_, volume);
        for (const Shot& s : shots_)
            out.setVolume(s.id, volume * s.scale);
        sentVolume_ = volume;
    }
    if (loop != sentLoop_) {
        if (main_ != 0)
            out.setLoop(main_, loop);
        sentLoop_ = loop;
    }
}

void AudioSource::play() {
    AudioBackend& out = AudioBackend::current();
    if (main_ != 0)
        out.stop(main_);
    main_ = 0;
    sentVolume_ = volume;
    sentLoop_ = loop;
    if (clip)
        main_ = out.start(clip, volume, loop, std::nullopt);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot)
        return;
    syncVoices();
    volumeScale = std::max(0.0f, volumeScale);
    // An id of 0 means no voice was started and is not stored. The scale is kept for later
    // changes: volume 0.5 with scale 0.8 starts at 0.4, and raising the volume to 1 makes it 0.8.
    if (VoiceId id = AudioBackend::current().start(std::move(shot), volume * volumeScale, false,
                                                   std::nullopt))
        shots_.push_back({id, volumeScale});
}

void AudioSource::stop() {
    AudioBackend& out = AudioBackend::current();
    if (main_ != 0)
        out.stop(main_);
    for (const Shot& s : shots_)
        out.stop(s.id);
    main_ = 0;
    shots_.clear();
}

bool AudioSource::isPlaying() {
    syncVoices();
    return main_ != 0 || !shots_.empty();
}

void AudioSource::playClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 point, float volume) {
    if (clip)
        AudioBackend::current().start(std::move(clip), std::max(0.0f, volume), false, point);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip)
        play();
}

void AudioSource::onDisable() {
    stop();
}

} // namespace kv
