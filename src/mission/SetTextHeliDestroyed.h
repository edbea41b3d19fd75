/*
 * Supplies only the number; binding the Text and refreshing it are inherited from
 * MissionCounterText.
 */
#pragma once

#include "mission/MissionCounterText.h"

namespace kv {

// Shows `Heli_destroyed`.
class SetTextHeliDestroyed : public MissionCounterText {
    KV_COMPONENT(SetTextHeliDestroyed, MissionCounterText)

protected:
    int counter() const override;
};

} // namespace kv
