/*
 * Plays one of two named clips on the object's Animation, which awake looks up once, and the
 * capture sound on its AudioSource. With a missing component, or too few names in ClipNames, the
 * request does nothing.
 */
#include "combat/ScopeAnimation.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(ScopeAnimation) {
    t.require<Animation>();
    KV_FIELD(ClipNames);
    KV_OP(PlayAnimation);
    KV_OP(StopAnimation);
    KV_OP(PlayCaptureSound);
}

void ScopeAnimation::awake() {
    animation = getComponent<Animation>();
}

void ScopeAnimation::playClip(std::size_t index) {
    if (animation && index < ClipNames.size())
        animation->play(ClipNames[index]);
}

void ScopeAnimation::PlayAnimation() {
    playClip(0);
}

void ScopeAnimation::StopAnimation() {
    playClip(1);
}

void ScopeAnimation::PlayCaptureSound() {
    if (auto* source = getComponent<AudioSource>())
        source->play();
}

} // namespace kv
