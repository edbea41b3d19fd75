#pragma once

namespace kv {

// Whether a query sees trigger colliders: as the world's queriesHitTriggers says, never, or
// always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

} // namespace kv
