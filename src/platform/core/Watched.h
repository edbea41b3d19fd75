#pragma once

#include <utility>

namespace kv {

// A component field that tells its owner when it is written (`owner->fieldWritten()`), so the
// owner never has to compare its fields with what it saw last. Reads convert to the value
// (`get()` and `->` where a conversion does not happen by itself); writes are assignments,
// compound assignments and `assign` for containers. A field registered with KV_FIELD also
// counts as written whenever it is reached by name (scene files, template copies, scripts).
template <class T, class Owner> class Watched {
public:
    Watched(Owner* owner, T value) : value_(std::move(value)), owner_(owner) {}
    // The owner of a copy is another object: components are copied field by field.
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched& other) { return *this = other.value_; }

    Watched& operator=(const T& value) {
        value_ = value;
        owner_->fieldWritten();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

    template <class U> Watched& operator|=(const U& u) { return *this = T(value_ | u); }
    template <class U> Watched& operator&=(const U& u) { return *this = T(value_ & u); }
    template <class U> Watched& operator+=(const U& u) { return *this = T(value_ + u); }
    template <class U> Watched& operator-=(const U& u) { return *this = T(value_ - u); }
    template <class U> Watched& operator*=(const U& u) { return *this = T(value_ * u); }
    template <class... A> void assign(A&&... args) {
        value_.assign(std::forward<A>(args)...);
        owner_->fieldWritten();
    }

    // The storage, for writers that go by address (field reflection); counted as written.
    T& written() {
        owner_->fieldWritten();
        return value_;
    }
    // The storage, for the owner's own writes that need no mark.
    T& unwatched() { return value_; }

private:
    T value_;
    Owner* owner_;
};

template <class T> struct IsWatched { static constexpr bool value = false; };
template <class T, class O> struct IsWatched<Watched<T, O>> {
    static constexpr bool value = true;
    using type = T;
};

} // namespace kv
