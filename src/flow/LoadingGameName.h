#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Writes the game's title into the Text on its own object.
class LoadingGameName : public Behaviour {
    KV_COMPONENT(LoadingGameName, Behaviour)

public:
    static constexpr const char* kTitle = "KORVESSA";

    void start() override;
};

} // namespace kv
