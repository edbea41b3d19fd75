#pragma once

#include "platform/core/Subsystem.h"

#include <iosfwd>

namespace kv {

// Tells the player, on screen and on standard error, when the progress can no longer be
// saved: once each time writing starts to fail (the store keeps the writes and retries them
// every frame). Runs after the frame's store commit.
class UnsavedProgressNotice : public Subsystem {
public:
    static constexpr float kSeconds = 10.0f; // on screen (unit: unscaled seconds)

    explicit UnsavedProgressNotice(std::ostream& err);
    UnsavedProgressNotice();
    void endFrame() override;

private:
    std::ostream& err_;
    bool told_ = false;
};

} // namespace kv
