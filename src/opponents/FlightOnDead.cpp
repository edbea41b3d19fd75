/*
 * Binds the OnDead message to a handler that ignores it.
 */
#include "opponents/FlightOnDead.h"

#include "game/Messages.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(FlightOnDead) {
    t.receive(Messages::OnDead, &FlightOnDead::OnDead);
}

} // namespace kv
