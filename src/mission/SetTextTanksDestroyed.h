#pragma once

#include "mission/KillCounterText.h"

namespace kv {

// Shows `Tanks_destroyed`.
class SetTextTanksDestroyed : public KillCounterText {
    KV_COMPONENT(SetTextTanksDestroyed, KillCounterText)

protected:
    int counter() const override;
};

} // namespace kv
