/*
 * Drives an object's pose and Image fill from one clip at a time. play saves the current pose as
 * the resting pose, update advances the time, and apply writes the rest plus the clip's offset for
 * that time. A null playing_ means idle, and apply must not be called then because it dereferences
 * it.
 */
#include "platform/anim/Animation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

#include <cmath>

namespace kv {

KV_REGISTER(Animation) {
    KV_FIELD(clip);
    KV_FIELD(clips);
    KV_FIELD(playAutomatically);
    t.op("Stop", &Animation::stop);
}

void Animation::awake() {
    for (const auto& c : clips)
        addClip(c);
}

void Animation::addClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c)
        return;
    if (name.empty())
        name = c->name;
    // A second clip under the same name replaces the first in the map; a clip already playing is
    // kept alive by playing_.
    clips_[std::move(name)] = std::move(c);
}

std::shared_ptr<AnimationClip> Animation::getClip(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

float Animation::clipLength(std::string_view name) const {
    auto c = getClip(name);
    return c ? c->length() : 0.0f;
}

bool Animation::play(std::string_view name) {
    auto c = getClip(name);
    if (!c) {
        Log::warning("[Animation] No clip named \"" + std::string(name) + "\" on " +
                     gameObject().name());
        return false;
    }
    stop(); // back to the resting pose first, so restarts never drift
    Transform& t = transform();
    restPosition_ = t.localPosition();
    restRotation_ = t.localRotation();
    if (const Image* image = getComponent<Image>())
        restFill_ = image->fillAmount();
    playing_ = std::move(c);
    playingName_ = std::string(name);
    time_ = 0.0f;
    return true;
}

bool Animation::play() {
    if (!clip)
        return false;
    // A clip already registered under the default clip's name wins and is the one played.
    if (!getClip(clip->name))
        addClip(clip);
    return play(clip->name);
}

void Animation::stop() {
    if (!playing_)
        return;
    apply(0.0f);
    // Fill is an absolute amount, so apply(0) has just written the clip's first key over it and
    // the saved value must be put back afterwards.
    if (Image* image = playing_->fill.empty() ? nullptr : getComponent<Image>())
        image->setFillAmount(restFill_);
    playing_.reset();
    playingName_.clear();
}

void Animation::start() {
    if (playAutomatically && clip)
        play();
}

void Animation::update() {
    if (!playing_)
        return;
    time_ += Time::deltaTime();
    const float length = playing_->length();
    if (playing_->loop) {
        // Wraps the time into one pass: 5 s into a 2 s loop samples at 1 s. A zero length would
        // make fmod return NaN, so such a clip stays at 0.
        apply(length > 0.0f ? std::fmod(time_, length) : 0.0f);
        return;
    }
    apply(std::min(time_, length));
    // A clip that runs out is dropped without a rewind, so the object keeps the last key's pose,
    // and the next play takes that as its resting pose.
    if (time_ >= length) {
        playing_.reset();
        playingName_.clear();
    }
}

void Animation::apply(float t) {
    Transform& tr = transform();
    // Computed from the saved rest and not from the current pose, so offsets do not add up from
    // frame to frame.
    tr.setLocalPosition(restPosition_ + playing_->positionAt(t));
    tr.setLocalRotation(restRotation_ * Quaternion::euler(playing_->rotationAt(t)));
    if (Image* image = playing_->fill.empty() ? nullptr : getComponent<Image>())
        image->setFillAmount(playing_->fillAt(t));
}

} // namespace kv
