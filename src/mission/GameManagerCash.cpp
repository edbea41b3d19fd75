#include "mission/GameManagerCash.h"

#include "mission/GameManager.h"
#include "mission/TextBinding.h"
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
