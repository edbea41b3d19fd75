#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows an image's fill (driven by the scene's animation) as a whole percentage, at every
// fixed step; does nothing while either reference is missing.
class LoadingNumbers : public Behaviour {
    KV_COMPONENT(LoadingNumbers, Behaviour)

public:
    Ref<Image> loadingImg;
    Ref<Text> loadingText;

    void fixedUpdate() override;
};

} // namespace kv
