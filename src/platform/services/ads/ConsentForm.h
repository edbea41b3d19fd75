#pragma once

#include "platform/services/CallbackReceiver.h"
#include "platform/services/ads/ConsentTypes.h"

#include <functional>
#include <optional>

namespace kv {

// A loaded consent form. Showing it puts the question to the player; `onDismissed` runs on
// the main thread once the player has answered (no error) or when it could not show.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void show(CallbackReceiver receiver,
                      std::function<void(const std::optional<FormError>&)> onDismissed) = 0;
};

} // namespace kv
