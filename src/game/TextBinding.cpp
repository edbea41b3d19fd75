/*
 * Finds the Text a display writes to, on its own object or below it; one lookup skips inactive
 * children and logs a failure, the other includes them and returns null silently.
 */
#include "game/TextBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace kv {

Text* TextBinding::ownOrChild(const Component& owner, const char* className) {
    if (Text* t = owner.gameObject().getComponentInChildren<Text>(false))
        return t;
    Log::error(std::string("[") + className + "] No Text component found on " + owner.name() +
               " or its children.");
    return nullptr;
}

Text* TextBinding::ownOrAnyChild(const Component& owner) {
    return owner.gameObject().getComponentInChildren<Text>(true);
}

} // namespace kv
