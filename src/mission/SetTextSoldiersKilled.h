/*
 * Overrides just the source of the number, leaving the Text and its updates to MissionCounterText.
 */
#pragma once

#include "mission/MissionCounterText.h"

namespace kv {

// Shows `Human_killed`.
class SetTextSoldiersKilled : public MissionCounterText {
    KV_COMPONENT(SetTextSoldiersKilled, MissionCounterText)

protected:
    int counter() const override;
};

} // namespace kv
