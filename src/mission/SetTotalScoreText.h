#pragma once

#include "mission/TotalScoreDisplay.h"

namespace kv {

// The mission's total score display: starting it starts the total score at 0.
class SetTotalScoreText : public TotalScoreDisplay {
    KV_COMPONENT(SetTotalScoreText, TotalScoreDisplay)

public:
    void start() override;
};

} // namespace kv
