/*
 * Looks up the object's own Text once at start, then rewrites it each frame with the number a
 * subclass returns.
 */
#include "mission/KillCounterText.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(KillCounterText) {
    t.field("myText", &KillCounterText::myText);
}

void KillCounterText::start() {
    myText = getComponent<Text>();
}

void KillCounterText::update() {
    if (Text* t = myText.get())
        t->setText(std::to_string(counter()));
}

} // namespace kv
