#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <memory>

namespace kv {

// Who a queued callback is for: a game object or component (gone once destroyed, or once its
// destruction is asked for), an owner kept by a shared pointer, or nobody in particular.
// `alive()` is read on the main thread only, just before the callback would run.
class CallbackReceiver {
public:
    CallbackReceiver() = default; // always alive
    CallbackReceiver(const Object* object)
        : object_(const_cast<Object*>(object)), hasObject_(true) {}
    template <class T> CallbackReceiver(const Ref<T>& object) : object_(object), hasObject_(true) {}
    template <class T>
    CallbackReceiver(const std::shared_ptr<T>& owner) : owner_(owner), hasOwner_(true) {}
    template <class T>
    CallbackReceiver(const std::weak_ptr<T>& owner) : owner_(owner), hasOwner_(true) {}

    bool alive() const {
        if (hasObject_) {
            const Object* o = object_.get();
            if (!o || o->isDestroyPending())
                return false;
        }
        return !hasOwner_ || !owner_.expired();
    }

private:
    Ref<Object> object_;
    std::weak_ptr<const void> owner_;
    bool hasObject_ = false;
    bool hasOwner_ = false;
};

} // namespace kv
