#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace kv {

class Animation;

// The scope's firing clip (element 0) and its release clip (element 1).
class ScopeAnimation : public Behaviour {
    KV_COMPONENT(ScopeAnimation, Behaviour)

public:
    std::vector<std::string> ClipNames;
    Ref<Animation> animation;

    void awake() override;
    void PlayAnimation();
    void StopAnimation();
    void PlayCaptureSound();

private:
    void playClip(std::size_t index);
};

} // namespace kv
