/*
 * The back key and the close operation both hide the object, but only once hasPanel has found a
 * Menu on it.
 */
#include "mission/Escape_RecieveMsg.h"

#include "game/Menu.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"

namespace kv {

KV_REGISTER(Escape_RecieveMsg) {
    KV_OP(EscapeIsClicked);
}

bool Escape_RecieveMsg::hasPanel() const {
    if (getComponent<Menu>())
        return true;
    Log::error("[Escape_RecieveMsg] No Menu panel on " + gameObject().name());
    return false;
}

// The key is tested before hasPanel, so a missing Menu is logged once per press, not every frame.
void Escape_RecieveMsg::update() {
    // The component only runs while its panel is shown.
    if (Input::getKeyDown(KeyCode::Escape) && hasPanel())
        gameObject().setActive(false);
}

void Escape_RecieveMsg::EscapeIsClicked() {
    if (hasPanel())
        gameObject().setActive(false);
}

} // namespace kv
