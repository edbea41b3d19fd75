#include "mission/GameManagerCash.h"

#include "mission/GameManager.h"
#include "mission/TextBinding.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(GameManagerCash) {
    t.field("myText", &GameManagerCash::myText);
}

void GameManagerCash::start() {
    myText = TextBinding::ownOrChild(*this, "GameManagerCash");
}

void GameManagerCash::update() {
    if (Text* t = myText.get())
        t->setText(std::to_string(GameManager::LevelCash));
}

} // namespace kv
