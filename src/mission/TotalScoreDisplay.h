#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace kv {

// Shows "TotalScore" on a Text it finds by itself: its own, a child's (inactive ones too),
// or one named like a score on the result panel. Follows every enemy score while enabled.
class TotalScoreDisplay : public Behaviour {
    KV_COMPONENT(TotalScoreDisplay, Behaviour)

public:
    Ref<Text> myText;

    void awake() override { bind(); }
    void onEnable() override;
    void onDisable() override;
    void RefreshScore();

protected:
    void bind();
    void write();

private:
    EventConnection<> scored_;
};

} // namespace kv
