#include "mission/GameManagerCoins.h"

#include "mission/GameManager.h"
#include "mission/TextBinding.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(GameManagerCoins) {
    t.field("myText", &GameManagerCoins::myText);
}

void GameManagerCoins::start() {
    myText = TextBinding::ownOrChild(*this, "GameManagerCoins");
}

void GameManagerCoins::update() {
    if (Text* t = myText.get())
        t->setText(std::to_string(GameManager::LevelCoins));
}

} // namespace kv
