/*
 * Raises rate and channel count to at least 1, so the frame and length divisions cannot divide by
 * zero.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace kv {

// frames_ reads samples_ and channels_, so it must stay declared after them. An incomplete last
// frame is not counted: 7 samples in 2 channels give 3.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)), samples_(std::move(samples)),
      frames_(static_cast<std::int64_t>(samples_.size()) / channels_) {}

} // namespace kv
