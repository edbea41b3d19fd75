#pragma once

#include "platform/core/Behaviour.h"

#include <string>

namespace kv {

// Lets scene content change scenes from a button binding: LoadScene("Menu") or
// LoadScenePosition(3), in the background.
class SceneSwitch : public Behaviour {
    KV_COMPONENT(SceneSwitch, Behaviour)

public:
    void LoadScene(std::string name);
    void LoadScenePosition(int position);
};

} // namespace kv
