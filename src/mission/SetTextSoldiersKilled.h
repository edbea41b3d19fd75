#pragma once

#include "mission/KillCounterText.h"

namespace kv {

// Shows `Human_killed`.
class SetTextSoldiersKilled : public KillCounterText {
    KV_COMPONENT(SetTextSoldiersKilled, KillCounterText)

protected:
    int counter() const override;
};

} // namespace kv
