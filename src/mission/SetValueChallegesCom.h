#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <string>

namespace kv {

// Shows a mission's challenge progress, "completed/total", on a rich text or a text it
// finds by name on the result panel.
class SetValueChallegesCom : public Behaviour {
    KV_COMPONENT(SetValueChallegesCom, Behaviour)

public:
    Ref<RichText> myRichText;
    Ref<Text> myText;

    void onEnable() override { Challenges(); }
    void start() override { Challenges(); }
    void RefreshChallenges() { Challenges(); }
    void Challenges();

    // The first candidate (current mission, selected mission, the mission of the scene) that has
    // challenge keys in the store; failing that the first that is 0 or more.
    static int GetMissionIndex();
    // The numbered key, or the legacy key without a number when the numbered one is absent.
    static int GetPrefInt(const std::string& numberedKey, const std::string& legacyKey);

private:
    void bind();
};

} // namespace kv
