#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Closes the panel it sits on with the back key or its close button.
class Escape_RecieveMsg : public Behaviour {
    KV_COMPONENT(Escape_RecieveMsg, Behaviour)

public:
    void update() override;
    void EscapeIsClicked();

private:
    bool hasPanel() const;
};

} // namespace kv
