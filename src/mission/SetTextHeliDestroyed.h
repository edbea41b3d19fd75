#pragma once

#include "mission/KillCounterText.h"

namespace kv {

// Shows `Heli_destroyed`.
class SetTextHeliDestroyed : public KillCounterText {
    KV_COMPONENT(SetTextHeliDestroyed, KillCounterText)

protected:
    int counter() const override;
};

} // namespace kv
