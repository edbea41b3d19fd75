#pragma once

#include "game/IProjectileIcon.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace kv {

class RectTransform;

// An enemy rocket: flies to "Target1", then to "Target2", shows an icon that follows it on
// the screen, and sends two interceptors after it when the player taps a rocket.
class RPG : public Behaviour, public IProjectileIcon {
    KV_COMPONENT(RPG, Behaviour)

public:
    Ref<GameObject> Target1, Target2;
    float dist = 0.0f;
    bool once = true;
    Template iconPrefab;
    Template Messile;
    Ref<GameObject> point1, point2;
    Ref<GameObject> MainMenu;
    Ref<GameObject> icon;
    Ref<RectTransform> viewArea;
    bool once1 = true;
    Ref<GameObject> Target;

    void start() override;
    void update() override;
    // Gathers the taps of every frame for the next casting step.
    void lateUpdate() override;
    void Casting();
    void removeIcon() override;

private:
    void placeIcon();
    void intercept();
    // Screen points of the taps that began since the last casting step.
    std::vector<Vector2> taps_;
};

} // namespace kv
