/*
 * Registers the panel marker with an empty body, adding no fields.
 */
#include "game/Menu.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(Menu) {}

} // namespace kv
