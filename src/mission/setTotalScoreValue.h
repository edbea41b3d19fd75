#pragma once

#include "mission/TotalScoreDisplay.h"

namespace kv {

// Shows the stored total score without resetting it.
class setTotalScoreValue : public TotalScoreDisplay {
    KV_COMPONENT(setTotalScoreValue, TotalScoreDisplay)

public:
    void start() override { write(); }
};

} // namespace kv
