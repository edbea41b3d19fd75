#pragma once

#include "game/MissionStops.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace kv {

// Cracked glass over the drone camera: one more crack per hit, then the broken screen.
class GlassTexture : public Behaviour {
    KV_COMPONENT(GlassTexture, Behaviour)

public:
    std::vector<Ref<GameObject>> ScratchEffects;
    int count = 0;
    Ref<GameObject> TvScreenEffect;
    int Limit = 0;
    // The broken screen may still appear; level scripts clear it when a mission ends (kept in
    // the game base).
    static inline bool& once = MissionStops::once;

    void awake() override;
    void Scratch();
};

} // namespace kv
