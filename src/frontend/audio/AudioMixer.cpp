/*
 * Mixes the playing clips into one stereo stream, stepping a fractional cursor through each. The
 * main thread adds and changes voices by id, while mix() moves their cursors, adds their samples
 * and drops those that have ended. Both sides share voices_, the listener volume and the pause
 * flag, so each public method takes mutex_.
 */
#include "frontend/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace kv {

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate) {}

// The caller must hold mutex_, and the pointer is good only until voices_ next changes.
AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.state.id == id)
            return &v;
    return nullptr;
}

VoiceId AudioMixer::start(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                          std::optional<Vector3> worldPoint) {
    // Ids start at 1, so 0 means nothing was started. Refusing empty clips also keeps the loop
    // wrap in mix() from dividing by a zero length.
    if (!clip || clip->frames() <= 0)
        return 0;
    std::lock_guard lock(mutex_);
    Voice v;
    v.state.id = nextId_++;
    v.state.clip = std::move(clip);
    v.state.volume = volume;
    v.state.loop = loop;
    v.state.worldPoint = worldPoint;
    voices_.push_back(std::move(v));
    return voices_.back().state.id;
}

void AudioMixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.state.id == id; });
}

bool AudioMixer::isPlaying(VoiceId id) {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

void AudioMixer::setVolume(VoiceId id, float volume) {
    // An id whose voice has ended or been stopped is ignored.
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id))
        v->state.volume = volume;
}

void AudioMixer::setLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id))
        v->state.loop = loop;
}

void AudioMixer::setListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listenerVolume_ = volume;
}

void AudioMixer::setPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

std::vector<AudioVoice> AudioMixer::voices() {
    std::lock_guard lock(mutex_);
    std::vector<AudioVoice> out;
    for (const Voice& v : voices_) {
        out.push_back(v.state);
        // The fraction is cut off: a cursor of 100.9 reports frame 100.
        out.back().position = static_cast<std::int64_t>(v.cursor);
    }
    return out;
}

void AudioMixer::mix(float* out, int frames) {
    // Cleared before the pause check, so a paused mixer gives silence while the cursors stand
    // still.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_)
        return;
    for (Voice& v : voices_) {
        const AudioClip& clip = *v.state.clip;
        const auto& samples = clip.samples();
        const int channels = std::max(1, clip.channels());
        // A 44100 Hz clip on a 48000 Hz output moves 0.91875 clip frames per output frame.
        const double step = static_cast<double>(clip.frequency()) / outputRate_;
        const double length = static_cast<double>(clip.frames());
        const float gain = v.state.volume * listenerVolume_;
        for (int f = 0; f < frames; ++f) {
            if (v.cursor >= length) {
                if (!v.state.loop)
                    break;
                // Keeps the part past the end, so the loop stays in time: 1000.4 in a clip of 1000
                // frames becomes 0.4.
                v.cursor = std::fmod(v.cursor, length);
            }
            // Takes the frame at or before the cursor, without interpolation: 2.7 in a stereo clip
            // reads samples 4 and 5.
            const auto at = static_cast<std::size_t>(v.cursor) * static_cast<std::size_t>(channels);
            const float left = samples[at];
            const float right = channels > 1 ? samples[at + 1] : left;
            out[2 * f] += left * gain;
            out[2 * f + 1] += right * gain;
            v.cursor += step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.state.loop && v.cursor >= static_cast<double>(v.state.clip->frames());
    });
    // Voices simply add up, so 0.8 and 0.7 make 1.5, which is cut to 1.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace kv
