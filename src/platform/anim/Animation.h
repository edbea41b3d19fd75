#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Plays named clips on its own object, one at a time, in game time. A clip moves the object
// relative to the pose it had when the clip began (and sets the fill of its Image, when the
// clip has a fill track); `stop` (and disabling) rewinds to that pose and fill, so an
// interrupted shake leaves nothing behind. Playing again while a clip runs starts
// over from the same resting pose.
class Animation : public Behaviour {
    KV_COMPONENT(Animation, Behaviour)

public:
    std::shared_ptr<AnimationClip> clip; // the default clip, played by play()
    // Clips given by the scene, each under its own name (added when the component wakes).
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;

    // Under `name`, or the clip's own name when empty.
    void addClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    std::shared_ptr<AnimationClip> getClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(clips_.size()); }

    // False (with a warning naming the clip and the object) when there is no such clip.
    bool play(std::string_view name);
    bool play();
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(std::string_view name) const { return playing_ && playingName_ == name; }
    // (unit: seconds) 0 for an unknown clip.
    float clipLength(std::string_view name) const;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override { stop(); }

private:
    void apply(float t);

    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> clips_;
    std::shared_ptr<AnimationClip> playing_;
    std::string playingName_;
    float time_ = 0.0f;
    Vector3 restPosition_;
    Quaternion restRotation_;
    float restFill_ = 0.0f;
};

} // namespace kv
