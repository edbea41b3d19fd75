#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/StaticFields.h"
#include "platform/scene/SceneLoad.h"

#include <memory>

namespace kv {

// The last start-up scene before the menu: 5 s of game time after it starts (or at once when
// a tap control calls LoadMenu) the next scene loads in the background.
class TaptoContinue : public Behaviour {
    KV_COMPONENT(TaptoContinue, Behaviour)

public:
    static constexpr float kWaitSeconds = 5.0f;

    // The background load started last; it outlives the scene so the bar can follow it.
    KV_RUN_VALUE(std::shared_ptr<SceneLoad>, async1, nullptr);

    void start() override;
    void LoadMenu();
};

} // namespace kv
