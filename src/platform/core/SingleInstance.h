#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace kv {

// The one instance of a class that a reloaded scene may bring a second time: the instance
// already there stays, and a later copy destroys its own object.
class SingleInstance {
public:
    // True when `self` is (now) `instance`; false when another one is, and then `self`'s
    // object is on its way out.
    template <class T> static bool claim(Ref<T>& instance, T& self) {
        if (T* other = instance.get(); other && other != &self) {
            World::current()->destroy(self.gameObject());
            return false;
        }
        instance = Ref<T>(&self);
        return true;
    }
};

} // namespace kv
