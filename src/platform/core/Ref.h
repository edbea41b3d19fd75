#pragma once

#include "platform/core/HandleTable.h"
#include "platform/core/Object.h"

#include <type_traits>

namespace kv {

// Weak reference to a game object or component. Reads as empty once the object
// has been destroyed (after the end of the frame in which destruction was asked).
// Hold other objects through this across frames, never through raw pointers.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->handle() : HandleId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        if (id_.empty())
            return nullptr;
        return static_cast<T*>(HandleTable::instance().get(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    HandleId id_;
};

} // namespace kv
