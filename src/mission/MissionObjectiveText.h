#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Every frame, the placeholder objective of the selected mission (1..12) on its own Text;
// other selections leave the text as it is.
class MissionObjectiveText : public Behaviour {
    KV_COMPONENT(MissionObjectiveText, Behaviour)

public:
    Ref<Text> mytext;
    void start() override;
    void update() override;

    // Null for selections without a placeholder.
    static const char* PlaceholderFor(int missionSelected);
};

} // namespace kv
