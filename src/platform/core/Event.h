#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

// Process-wide multicast notification. Subscribing or unsubscribing during a raise
// (also the running handler itself) is safe: a raise calls the handlers that were
// subscribed when it began and are still subscribed when their turn comes.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id subscribe(Handler handler) {
        Id id = ++lastId_;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void unsubscribe(Id id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

    void raise(Args... args) {
        auto snapshot = handlers_;
        for (auto& e : snapshot) {
            if (!isSubscribed(e.id))
                continue;
            (*e.handler)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler>
            handler; // shared so a handler that unsubscribes itself stays alive
    };
    bool isSubscribed(Id id) const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> handlers_;
    Id lastId_ = 0;
};

// Unsubscribes when it goes away (a component's subscription for its lifetime).
template <class... Args> class EventConnection {
public:
    EventConnection() = default;
    EventConnection(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), id_(event.subscribe(std::move(handler))) {}
    EventConnection(EventConnection&& o) noexcept : event_(o.event_), id_(o.id_) {
        o.event_ = nullptr;
    }
    EventConnection& operator=(EventConnection&& o) noexcept {
        if (this != &o) {
            disconnect();
            event_ = o.event_;
            id_ = o.id_;
            o.event_ = nullptr;
        }
        return *this;
    }
    ~EventConnection() { disconnect(); }
    void disconnect() {
        if (event_)
            event_->unsubscribe(id_);
        event_ = nullptr;
    }
    bool connected() const { return event_ != nullptr; }

private:
    Event<Args...>* event_ = nullptr;
    typename Event<Args...>::Id id_ = 0;
};

} // namespace kv
