#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace kv {

class Button;
class PlayerController;
class SmoothMouseLook;
class WeaponController;

// The desktop keys of the drone HUD: 1 to 4 pick a weapon, Space is the fire button (held),
// F focuses, N switches night vision. A key whose HUD button is given acts as a tap on that
// button: only while it shows and takes taps (a weapon not bought yet has no button), and
// with everything the button's bindings do (a level script's offer on choosing the rack).
class DesktopCombatKeys : public Behaviour {
    KV_COMPONENT(DesktopCombatKeys, Behaviour)

public:
    Ref<PlayerController> player;
    Ref<WeaponController> weapons;
    Ref<SmoothMouseLook> look;
    std::vector<Ref<Button>> weaponButtons; // by weapon index; none: the keys switch directly
    Ref<Button> focusButton;
    Ref<Button> nightButton;

    void update() override;

private:
    // Presses the button as a tap does; false when it is hidden or takes no taps.
    static bool press(Button& button);
};

} // namespace kv
