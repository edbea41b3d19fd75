#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Opacity and input flags for an object and everything under it. Groups multiply their
// alpha and AND their flags with the groups above, up to a group that ignores its parents.
class CanvasGroup : public Behaviour {
    KV_COMPONENT(CanvasGroup, Behaviour)

public:
    static void describeFields(TypeBuilder<CanvasGroup>& t);

    float alpha() const { return Mathf::clamp01(alpha_); }
    void setAlpha(float a) { alpha_ = Mathf::clamp01(a); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool b) { interactable_ = b; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool b) { ignoreParentGroups_ = b; }

    // What the enabled groups on `object` and above it say for it.
    static float alphaAt(const GameObject& object);
    static bool interactableAt(const GameObject& object);
    static bool blocksRaycastsAt(const GameObject& object);
    // The enabled group on this object, if any.
    static CanvasGroup* enabledOn(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool blocksRaycasts_ = true;
    bool interactable_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace kv
