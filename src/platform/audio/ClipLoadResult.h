#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>

namespace kv {

// A loaded clip, or the reason it could not be loaded (the text names the file).
struct ClipLoadResult {
    std::shared_ptr<AudioClip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

} // namespace kv
