#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Component;

// Delayed and repeating calls of named operations, in game time. Kept as a heap on
// the due time so thousands of pending calls cost little per frame.
class InvokeScheduler {
public:
    void add(Component& target, std::string operation, double due, float repeatRate);
    void cancel(const Component& target);
    void cancel(const Component& target, std::string_view operation);
    bool isPending(const Component& target) const;
    bool isPending(const Component& target, std::string_view operation) const;
    std::size_t count() const { return live_; }
    // Calls queued since the world began, each pass of a repeating one included.
    std::uint64_t requested() const { return seq_; }

    // Calls everything due at or before `now`, earliest first (ties in request order).
    void run(double now);

private:
    struct Entry {
        double due;
        std::uint64_t seq;
        Ref<Component> target;
        const Component* key;
        std::string operation;
        float repeat;
        bool cancelled = false;
    };
    static bool later(const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    void push(Entry e);

    std::vector<Entry> heap_;
    std::uint64_t seq_ = 0;
    std::size_t live_ = 0;
};

} // namespace kv
