/*
 * Supplies the base counter text with the mission's coin count and with the Text it is written to.
 */
#include "mission/GameManagerCoins.h"

#include "game/TextBinding.h"
#include "mission/GameManager.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(GameManagerCoins) {}

int GameManagerCoins::counter() const {
    return GameManager::LevelCoins;
}

Text* GameManagerCoins::bind() {
    return TextBinding::ownOrChild(*this, "GameManagerCoins");
}

} // namespace kv
