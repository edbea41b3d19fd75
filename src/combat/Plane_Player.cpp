#include "combat/Plane_Player.h"

namespace kv {

KV_REGISTER(Plane_Player) {}

} // namespace kv
