#pragma once

#include "platform/core/Event.h"

#include <functional>

namespace kv {

// Listeners a widget calls back (a click, a new value), added by code at run time. The
// bindings from scene files are kept by the widget itself and run before these.
template <class... Args> class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = typename Event<Args...>::Id;

    Id addListener(Handler handler) { return event_.subscribe(std::move(handler)); }
    void removeListener(Id id) { event_.unsubscribe(id); }
    // Code listeners only; scene bindings stay.
    void removeAllListeners() { event_.clear(); }
    std::size_t listenerCount() const { return event_.size(); }
    void invoke(Args... args) { event_.raise(args...); }

private:
    Event<Args...> event_;
};

} // namespace kv
