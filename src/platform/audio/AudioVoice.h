#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

// 0 names no voice.
using VoiceId = std::uint64_t;

// One playing sound, as a mixer sees it.
struct AudioVoice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f; // before the listener volume
    bool loop = false;
    std::int64_t position = 0;         // frames into the clip
    std::optional<Vector3> worldPoint; // set for sounds played at a point
};

} // namespace kv
