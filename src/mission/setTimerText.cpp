#include "mission/setTimerText.h"

#include "game/TextBinding.h"
#include "mission/LevelResultUIUtility.h"
#include "platform/core/StaticFields.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

#include <cmath>
#include <cstdio>

namespace kv {

KV_REGISTER(setTimerText) {
    t.field("myText", &setTimerText::myText);
    t.field("LevelCompleteTimerText", &setTimerText::LevelCompleteTimerText);
    t.field("timer", &setTimerText::timer);
    t.field("minutes", &setTimerText::minutes);
    t.field("seconds", &setTimerText::seconds);
    t.op("RefreshTimerTexts", &setTimerText::RefreshTimerTexts);
    StaticFields::add("setTimerText", "stop", &setTimerText::stop);
}

std::string setTimerText::Format(float minutes, float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minutes),
                  static_cast<int>(std::floor(seconds)));
    return text;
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
    minutes = std::floor(timer / 60.0f);
    seconds = std::fmod(timer, 60.0f);
    std::string text = Format(minutes, seconds);
    Text* own = myText.get();
    if (own)
        own->setText(text);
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
