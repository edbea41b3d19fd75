/*
 * Registers a component that has no fields or operations of its own.
 */
#include "mission/TimerMission.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(TimerMission) {}

} // namespace kv
