#pragma once

#include <cstdint>
#include <vector>

namespace kv {

class Object;

// Generational id: index into the table plus the generation it was issued with.
// Generation 0 never names anything, so a default id is empty.
struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool empty() const { return generation == 0; }
    friend bool operator==(HandleId, HandleId) = default;
};

// Process-wide table behind every weak reference. Main thread only.
class HandleTable {
public:
    static HandleTable& instance();

    HandleId add(Object* object);
    void remove(HandleId id);
    Object* get(HandleId id) const {
        if (id.index >= slots_.size())
            return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    std::size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

} // namespace kv
