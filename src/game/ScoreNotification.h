#pragma once

#include "platform/core/Event.h"

namespace kv {

// Raised each time a destroyed enemy has written its score ("Score", "TotalScore").
inline Event<> IncreaseScore;

} // namespace kv
