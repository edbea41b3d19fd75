#include "combat/Plane_AI.h"

namespace kv {

KV_REGISTER(Plane_AI) {}

} // namespace kv
