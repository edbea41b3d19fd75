/*
 * Registers a score display that adds no fields or operations.
 */
#include "mission/setTotalScoreValue.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(setTotalScoreValue) {}

} // namespace kv
