/*
 * Binds a Text once at start, then polls the subclass's counter() each frame and writes it,
 * skipping the write while nothing is bound.
 */
#include "mission/MissionCounterText.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(MissionCounterText) {
    KV_FIELD(myText);
}

void MissionCounterText::start() {
    myText = bind();
}

void MissionCounterText::update() {
    if (Text* t = myText.get())
        t->setText(std::to_string(counter()));
}

} // namespace kv
