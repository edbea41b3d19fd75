#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

// Shows a part of the 3D world (the hangar's models) exactly while its interface panel is
// shown, since world objects cannot live under the panel's canvas.
class StageLink : public Behaviour {
    KV_COMPONENT(StageLink, Behaviour)

public:
    Ref<GameObject> stage;

    void onEnable() override;
    void onDisable() override;
};

} // namespace kv
