#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "vision/DroneVisionQualityTier.h"

#include <optional>

namespace kv {

class Text;

// The vision panel's line naming the quality tier in force ("Quality: High / Desktop"). The
// tier is read every frame (one comparison), so detection, adaptive changes and scripted
// ones all show, however they were made.
class DroneVisionTierLabel : public Behaviour {
    KV_COMPONENT(DroneVisionTierLabel, Behaviour)

public:
    Ref<Text> label; // the text on this object when empty

    void update() override;

private:
    std::optional<DroneVisionQualityTier> shown_;
};

} // namespace kv
