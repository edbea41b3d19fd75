#pragma once

#include "game/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

// The lock-limit offer during a mission: 50000 money buys a lock limit of 20.
class IncreaseTargetValue : public Behaviour {
    KV_COMPONENT(IncreaseTargetValue, Behaviour)

public:
    static constexpr int kPrice = 50000;
    static constexpr int kLockLimit = 20;

    // Shop panel shown when the player cannot pay.
    Ref<Menu> Store_Menu;

    void SpendMoney();
};

} // namespace kv
