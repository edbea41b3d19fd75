#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace kv {

class WeaponLauncher;

// The weapon switch: holds the drone's launchers (0 mini-gun, 1 and 2 guided launchers,
// 3 target-missile rack) and keeps only the selected one active.
class WeaponController : public Behaviour {
    KV_COMPONENT(WeaponController, Behaviour)

public:
    std::vector<std::string> TargetTag{"Enemy"};
    std::vector<Ref<WeaponLauncher>> WeaponLists;
    int CurrentWeapon = 0;
    bool ShowCrosshair = false;

    void awake() override;
    void start() override;
    void update() override;

    void SwitchWeapon(int index);
    void LaunchWeapon();
    void LaunchWeaponAt(int index);
    WeaponLauncher* GetCurrentWeapon() const;

private:
    void showOnly(int index);
};

} // namespace kv
