#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace kv {

// The rate-the-game popup: shown each time its scene opens until the player has followed
// its rate button once.
class PopupsScript : public Behaviour {
    KV_COMPONENT(PopupsScript, Behaviour)

public:
    Ref<GameObject> Popsuppanel;
    std::string storeDetailsPage = "market://details?id=";

    void start() override;
    void update() override;
    void DisablePopsuppanel();
    void RateUs();
};

} // namespace kv
