#pragma once

namespace kv {

// An enemy the player can lock with the target-missile rack; locked once for its life.
// Found on a tapped object by a cross-cast.
class Lockable {
public:
    virtual ~Lockable() = default;
    virtual bool isRegistered() const = 0;
    virtual void markRegistered() = 0;
};

} // namespace kv
