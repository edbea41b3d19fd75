/*
 * Drives the stage object from the enable and disable callbacks alone, with no per-frame check.
 */
#include "menus/StageLink.h"

#include "menus/MenuShow.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(StageLink) {
    KV_FIELD(stage);
}

void StageLink::onEnable() {
    MenuShow::set(stage, true);
}

void StageLink::onDisable() {
    MenuShow::set(stage, false);
}

} // namespace kv
