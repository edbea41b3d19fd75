#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/ui/Text.h"

#include <string>

namespace kv {

// The mission timer: game seconds since it started, as minutes and seconds, on its own
// Text and mirrored on the result panel's timer text.
class setTimerText : public Behaviour {
    KV_COMPONENT(setTimerText, Behaviour)

public:
    // When true no timer advances; set at a mission's end, cleared by the next timer's start.
    KV_RUN_VALUE(bool, stop, false);

    Ref<Text> myText;
    Ref<Text> LevelCompleteTimerText;
    float timer = 0.0f;
    float minutes = 0.0f;
    float seconds = 0.0f;

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void RefreshTimerTexts();

    // "mm:ss" with at least two digits each after any sign: 59.9 s is "00:59", 6000 s is
    // "100:00", minute -1 is "-01:00".
    static std::string Format(float minutes, float seconds);

private:
    void bind();
    void write();
};

} // namespace kv
