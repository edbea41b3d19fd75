#pragma once

#include <string>
#include <vector>

namespace kv {

class FontAtlas;
class GameObject;

// Looks at the interface the current world shows at the current screen size as a player
// would, and names what they could not press or read:
// - two controls a finger can press that overlap;
// - a control that something else is drawn over, or that sits (partly) off the screen;
// - a text running past its box or off the screen, drawn under something else, or lying
//   where a gauge's fill grows (the fill's edge would run through its letters);
// - a text showing only a number with no caption beside it.
// Controls drawn before a panel that covers the whole screen and takes touches (a modal
// backdrop) are out of reach and are not judged. Each problem names the objects by their path.
class LayoutCheck {
public:
    // Alpha from which a picture counts as covering what lies under it.
    static constexpr float kOpaque = 0.3f;

    explicit LayoutCheck(FontAtlas& font) : font_(font) {}
    std::vector<std::string> check() const;

    // "Canvas/HUD/CashText": the object's names from its root.
    static std::string pathOf(const GameObject& object);
    // The controls a finger pressing at their centre would reach now (usable, and the
    // top-most thing there is the control or part of it), in hierarchy order.
    static std::vector<GameObject*> pressable();

private:
    FontAtlas& font_;
};

} // namespace kv
