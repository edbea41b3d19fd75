/*
 * Each frame adds the speed times the unscaled frame time: at 30 degrees per second, a 0.02 s
 * frame turns 0.6 degrees.
 */
#include "menus/TurningModel.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"

namespace kv {

KV_REGISTER(TurningModel) {
    KV_FIELD(degreesPerSecond);
}

void TurningModel::update() {
    transform().rotate({0.0f, degreesPerSecond * Time::unscaledDeltaTime(), 0.0f}, Space::World);
}

} // namespace kv
