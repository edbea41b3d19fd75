/*
 * Puts kTitle into the Text on its own object at start, or does nothing without one.
 */
#include "flow/LoadingGameName.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kv {

KV_REGISTER(LoadingGameName) {}

void LoadingGameName::start() {
    if (Text* t = getComponent<Text>())
        t->setText(kTitle);
}

} // namespace kv
