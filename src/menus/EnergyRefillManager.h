#pragma once

#include "game/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

// The energy-refill panel: a full refill or unlimited energy for coins.
class EnergyRefillManager : public Behaviour {
    KV_COMPONENT(EnergyRefillManager, Behaviour)

public:
    Ref<Menu> StoreMenu;
    Ref<Menu> LevelSelectionMenu;

    void RefillEnergy(int coins);
    void InfiniteEnergy(int coins);

private:
    // Pays `coins` and opens the level selection; false (store panel opened) when short.
    bool pay(int coins);
};

} // namespace kv
