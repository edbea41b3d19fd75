#pragma once

namespace kv {

// A projectile component that shows an icon on the screen (the enemy rocket); the impact
// component removes the icon with the projectile. Found on the projectile by a cross-cast.
class ProjectileIcon {
public:
    virtual ~ProjectileIcon() = default;
    virtual void removeIcon() = 0;
};

} // namespace kv
