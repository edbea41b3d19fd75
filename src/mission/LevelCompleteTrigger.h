#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace kv {

// A place the enemy must not reach: the first body with `Tag` that collides with it fails the
// mission, stops the fighting and is destroyed (credited like any destroyed enemy).
class LevelCompleteTrigger : public Behaviour {
    KV_COMPONENT(LevelCompleteTrigger, Behaviour)

public:
    std::string Tag;
    // The objective panel, hidden when the trigger fires.
    Ref<GameObject> TypingMenu;
    bool once = true;

    void start() override;
    // A solid trigger object meets falling or pushed bodies; a trigger collider also meets
    // enemies that walk by their transform.
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

private:
    void reached(GameObject* body);
};

} // namespace kv
