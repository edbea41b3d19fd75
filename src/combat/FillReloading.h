#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace kv {

class Image;

// The ammunition gauge: its image's fill follows the selected launcher's magazine.
class FillReloading : public Behaviour {
    KV_COMPONENT(FillReloading, Behaviour)

public:
    static inline Ref<Image> myTexture;

    void awake() override;
    void update() override;
};

} // namespace kv
