#pragma once

#include "platform/core/Subsystem.h"
#include "platform/core/World.h"

#include <memory>

namespace kv {

// Puts the beginFrame of something shared with service threads into a world's frame. The
// world owns the hook and the hook only a weak reference, so either may go first.
template <class T> class SharedFrameHook : public Subsystem {
public:
    explicit SharedFrameHook(std::weak_ptr<T> target) : target_(std::move(target)) {}
    void beginFrame() override {
        if (auto t = target_.lock())
            t->beginFrame();
    }
    static void install(World& world, const std::shared_ptr<T>& target) {
        world.emplaceSubsystem(std::make_unique<SharedFrameHook<T>>(target));
    }

private:
    std::weak_ptr<T> target_;
};

} // namespace kv
