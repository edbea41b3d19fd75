#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"

namespace kv {

class Image;

// The ammunition gauge: its image's fill follows the selected launcher's magazine.
class FillReloading : public Behaviour {
    KV_COMPONENT(FillReloading, Behaviour)

public:
    // The gauge image of the last gauge that found one.
    KV_RUN_VALUE(Ref<Image>, myTexture, {});

    void awake() override;
    void update() override;

private:
    // This gauge's own image: a second gauge, found or broken, leaves the first one working.
    Ref<Image> image_;
};

} // namespace kv
