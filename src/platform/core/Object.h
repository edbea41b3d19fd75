#pragma once

#include "platform/core/HandleTable.h"

namespace kv {

// Common base of game objects and components: everything a weak reference can name.
class Object {
public:
    Object() : handle_(HandleTable::instance().add(this)) {}
    virtual ~Object() { HandleTable::instance().remove(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId handle() const { return handle_; }
    // True from the destroy request until the object is gone at the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

protected:
    friend class World;
    bool destroyPending_ = false;

private:
    HandleId handle_;
};

} // namespace kv
