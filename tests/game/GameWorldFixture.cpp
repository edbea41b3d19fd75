/*
 * Registers MissionControllerDouble as a type, with an empty registration body.
 */
#include "GameWorldFixture.h"

#include "platform/core/TypeBuilder.h"

namespace kv::test {

KV_REGISTER(MissionControllerDouble) {}

} // namespace kv::test
