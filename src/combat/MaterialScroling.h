#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

class Renderer;

// Scrolls its renderer's main texture over time.
class MaterialScroling : public Behaviour {
    KV_COMPONENT(MaterialScroling, Behaviour)

public:
    float scrollSpeed = 0.5f;
    float OffsetX = 0.0f, OffsetY = 0.0f;
    Ref<Renderer> rend;

    void awake() override;
    void update() override;
};

} // namespace kv
