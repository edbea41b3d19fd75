#pragma once

#include "platform/core/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

namespace kv {

// A picture the player drags across the screen; its trigger area removes what it touches
// tagged "Finish". The area is a thin trigger box in the canvas's pixel space, so the 3D
// physics finds the overlaps.
class SpriteDragScript : public Behaviour, public IDragHandler {
    KV_COMPONENT(SpriteDragScript, Behaviour)

public:
    void onDrag(PointerEventData& data) override;
    void onTriggerEnter(Collider& other) override;
};

} // namespace kv
