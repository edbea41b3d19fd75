/*
 * Simulates playback by arithmetic on a clock. `sync` moves the audio clock forward, works out
 * each voice's position from its start time and drops finished voices. Methods that depend on the
 * time call it first, so results are current however rarely they are called.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {
double worldRealTime() {
    World* w = World::current();
    return w ? w->time().realtimeSinceStartup : 0.0;
}
} // namespace

// `now_` is declared before `lastNow_` and so is ready when the first reading is taken.
NullAudioBackend::NullAudioBackend(std::function<double()> now)
    : now_(now ? std::move(now) : worldRealTime), lastNow_(now_()) {}

void NullAudioBackend::sync() {
    const double now = now_();
    // A new world restarts real time at zero: take that as no time passing.
    const double dt = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    if (!paused_)
        audioTime_ += dt;
    // A voice started at 2.0 s and seen at 3.5 s with 1000 frames per second has played 1500
    // frames. If its clip has 1200, a loop stands at frame 300, while a single pass is over and is
    // erased.
    std::erase_if(voices_, [&](Voice& v) {
        const AudioClip& clip = *v.state.clip;
        const auto played =
            static_cast<std::int64_t>(std::floor((audioTime_ - v.startedAt) * clip.frequency()));
        if (v.state.loop) {
            v.state.position = clip.frames() > 0 ? played % clip.frames() : 0;
            return false;
        }
        v.state.position = std::min(played, clip.frames());
        return played >= clip.frames();
    });
}

// The pointer holds only until `voices_` next changes.
NullAudioBackend::Voice* NullAudioBackend::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.state.id == id)
            return &v;
    return nullptr;
}

VoiceId NullAudioBackend::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                std::optional<Vector3> worldPoint) {
    sync();
    if (!clip || clip->frames() == 0)
        return 0;
    Voice v{{nextId_++, std::move(clip), volume, loop, 0, worldPoint}, audioTime_};
    voices_.push_back(std::move(v));
    return voices_.back().state.id;
}

void NullAudioBackend::stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.state.id == id; });
}

bool NullAudioBackend::isPlaying(VoiceId id) {
    sync();
    return id != 0 && find(id) != nullptr;
}

void NullAudioBackend::setVolume(VoiceId id, float volume) {
    if (Voice* v = find(id))
        v->state.volume = volume;
}

// A loop of 1200 frames that has played 2700 stands at 300. Unless the start time moved too,
// switching the loop off would count all 2700 and end the sound at once.
void NullAudioBackend::setLoop(VoiceId id, bool loop) {
    sync();
    Voice* v = find(id);
    if (!v || v->state.loop == loop)
        return;
    // Keep the place in the current pass so the sound carries on from where it is.
    v->startedAt = audioTime_ - static_cast<double>(v->state.position) / v->state.clip->frequency();
    v->state.loop = loop;
}

void NullAudioBackend::setPaused(bool paused) {
    // Time up to this call must be counted under the old flag, or the stretch before a pause would
    // be lost and the pause itself would count as played.
    sync();
    paused_ = paused;
}

std::vector<AudioVoice> NullAudioBackend::voices() {
    sync();
    std::vector<AudioVoice> out;
    out.reserve(voices_.size());
    for (const Voice& v : voices_)
        out.push_back(v.state);
    return out;
}

} // namespace kv
