#include "opponents/RotateRadar.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(RotateRadar) {}

void RotateRadar::update() {
    // Per frame, not per second: the sweep is as fast as the frame rate.
    transform().rotate(Vector3::up(), 1.0f);
}

} // namespace kv
