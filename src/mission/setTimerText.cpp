/*
 * Counts game time and writes it as minutes:seconds to two texts. update() adds the frame time,
 * and each path to the screen goes through write(), which looks for a text still unset and then
 * derives minutes and seconds from timer. The shared stop flag holds every instance until one of
 * them runs start().
 */
#include "mission/setTimerText.h"

#include "game/TextBinding.h"
#include "mission/LevelResultUIUtility.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

#include <cmath>
#include <cstdio>

namespace kv {

KV_REGISTER(setTimerText) {
    KV_FIELD(myText, "shows the mission time as minutes:seconds");
    KV_FIELD(LevelCompleteTimerText, "a second text on the result panel mirroring the time");
    KV_FIELD(timer, "game time since the display started (unit: s)");
    KV_FIELD(minutes, "whole minutes of the time");
    KV_FIELD(seconds, "the rest of the time (unit: s)");
    KV_OP(RefreshTimerTexts);
}

namespace {
// At least two digits after the sign: -1 is "-01".
std::string twoDigits(int value) {
    char text[16];
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    std::snprintf(text, sizeof text, "%s%02lld", value < 0 ? "-" : "", magnitude);
    return text;
}
} // namespace

std::string setTimerText::Format(float minutes, float seconds) {
    return twoDigits(static_cast<int>(minutes)) + ":" +
           twoDigits(static_cast<int>(std::floor(seconds)));
}

void setTimerText::bind() {
    // The own widget first, so the mirror search can leave it out.
    if (!myText)
        myText = TextBinding::ownOrAnyChild(*this);
    if (!LevelCompleteTimerText)
        LevelCompleteTimerText = LevelResultUIUtility::FindOtherTextFor(
            this, myText.get(), {"levelcomplete", "complete", "result", "final", "timer"});
}

void setTimerText::write() {
    bind();
    // A timer of 125.7 s gives 2 minutes and about 5.7 seconds, shown as "02:05".
    minutes = std::floor(timer / 60.0f);
    seconds = std::fmod(timer, 60.0f);
    std::string text = Format(minutes, seconds);
    Text* own = myText.get();
    if (own)
        own->setText(text);
    // If both references lead to the same Text, it is written once.
    if (Text* mirror = LevelCompleteTimerText.get(); mirror && mirror != own)
        mirror->setText(text);
}

void setTimerText::awake() {
    bind();
}

void setTimerText::onEnable() {
    write();
}

void setTimerText::start() {
    stop = false;
    timer = 0.0f;
    write();
}

void setTimerText::update() {
    if (stop)
        return;
    timer += Time::deltaTime();
    write();
}

void setTimerText::RefreshTimerTexts() {
    write();
}

} // namespace kv
