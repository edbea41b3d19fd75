/*
 * Supplies a counter display with its two parts: the number, from GameManager's static LevelCash,
 * and the text on itself or a child.
 */
#include "mission/GameManagerCash.h"

#include "game/TextBinding.h"
#include "mission/GameManager.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(GameManagerCash) {}

int GameManagerCash::counter() const {
    return GameManager::LevelCash;
}

Text* GameManagerCash::bind() {
    return TextBinding::ownOrChild(*this, "GameManagerCash");
}

} // namespace kv
