/*
 * Hands out slot indices paired with a generation, reusing freed slots last-in first-out, so an id
 * kept after its removal stops matching.
 */
#include "platform/core/HandleTable.h"

namespace kv {

HandleTable& HandleTable::instance() {
    static HandleTable table;
    return table;
}

HandleId HandleTable::add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void HandleTable::remove(HandleId id) {
    // A stale or repeated remove fails the generation check, so it cannot free a slot twice or
    // evict its new owner.
    if (id.index >= slots_.size() || slots_[id.index].generation != id.generation)
        return;
    Slot& s = slots_[id.index];
    s.object = nullptr;
    // Skip 0 on wrap-around so no live slot ever carries the empty generation.
    if (++s.generation == 0)
        s.generation = 1;
    free_.push_back(id.index);
}

} // namespace kv
