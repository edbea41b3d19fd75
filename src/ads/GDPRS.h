#pragma once

#include "platform/core/Behaviour.h"

#include <memory>

namespace kv {

class ConsentForm;

// The mobile-ads network's consent form: at start it asks the consent service whether this
// player's consent must be collected and, while it is required, shows the form again and
// again until the player has answered. Each answer is passed on to the mediation network.
class GDPRS : public Behaviour {
    KV_COMPONENT(GDPRS, Behaviour)

public:
    std::shared_ptr<ConsentForm> _consentForm;

    void start() override;

private:
    void LoadForm();
};

} // namespace kv
