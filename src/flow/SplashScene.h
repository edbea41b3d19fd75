#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// The splash: once the scene's content asks for it, waits 3 s of game time and then replaces
// itself with the next scene of the list.
class SplashScene : public Behaviour {
    KV_COMPONENT(SplashScene, Behaviour)

public:
    static constexpr float kWaitSeconds = 3.0f;

    void LoadScene();
    void LoadNext();
};

} // namespace kv
