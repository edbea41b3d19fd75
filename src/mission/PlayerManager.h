#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

// On the player's rig: registers the rig's cockpit cameras with the scene's camera switcher.
class PlayerManager : public Behaviour {
    KV_COMPONENT(PlayerManager, Behaviour)

public:
    // The drone controller and the target indicator of the same object, when present
    // (their classes live with the combat code; they are found by their seams of src/game/).
    Ref<Component> PlayerControl;
    Ref<Component> Indicate;

    void awake() override;
    void start() override;
};

} // namespace kv
