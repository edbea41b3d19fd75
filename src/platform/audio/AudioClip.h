#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// A sound in memory: interleaved float samples in -1..1. Named asset (Assets<AudioClip>).
class AudioClip {
public:
    static constexpr const char* kAssetKind = "AudioClip";

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Frames (one sample per channel) in the clip.
    std::int64_t frames() const { return frames_; }
    // (unit: seconds)
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
    std::int64_t frames_;
};

} // namespace kv
