/*
 * Adds only the choice of counter; MissionCounterText finds the Text and keeps it current.
 */
#pragma once

#include "mission/MissionCounterText.h"

namespace kv {

// Shows `Tanks_destroyed`.
class SetTextTanksDestroyed : public MissionCounterText {
    KV_COMPONENT(SetTextTanksDestroyed, MissionCounterText)

protected:
    int counter() const override;
};

} // namespace kv
