#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

class Button;
class EventSystem;
class GameObject;
class InputSystem;
class World;

// Operates the interface the way a player would, for tests, the headless bot and scenario
// runs: a click is a finger pressed at the button's centre and lifted a frame later, going
// through input, hit-testing and the event system like any touch. Objects are found by
// name among the loaded scenes' objects (not stored assets).
class UiTestDriver {
public:
    struct Result {
        bool ok = false;
        std::string message; // why it failed, naming the object
        explicit operator bool() const { return ok; }
    };

    // `fingerId` is the finger it presses with; pick one the run does not use otherwise.
    explicit UiTestDriver(World& world, int fingerId = 90);

    // Runs one frame between the steps of a gesture; by default the world's frame. The window
    // draws and shows each frame a bot plays in it.
    void setFrameStep(std::function<void()> step) { frameStep_ = std::move(step); }

    // Presses and releases over the active button named `name` (two frames). Fails when there
    // is none, or when the button did not get the click (covered, not interactable).
    Result click(std::string_view name);
    // The same for a button found otherwise (by a path); `name` is how messages call it.
    Result click(Button& button, std::string_view name);
    Result click(Button& button);
    // Why a tap at the button's centre would not click it now (empty when it would).
    std::string clickProblem(Button& button) const;
    // Taps the object's world position where the main camera shows it, as a player taps a
    // unit on screen; fails when it is behind the camera or off the screen (`name` is how
    // messages call it).
    Result tapObject(const GameObject& object, std::string_view name);
    // A world point's screen pixel through the main camera; none when there is no main
    // camera or the point is behind it or off the screen.
    static std::optional<Vector2> screenPointOf(Vector3 world);
    // Presses at the named object's centre, moves by `delta` pixels over `frames` frames and
    // lifts (frames + 2 frames in all).
    Result drag(std::string_view name, Vector2 delta, int frames = 10);
    // The same between two screen points.
    void drag(Vector2 from, Vector2 to, int frames = 10);
    void tap(Vector2 screenPoint);

    // Readers: the text of a standard or rich text, an image's fill, a graphic's colour, an
    // object's centre on screen. Active objects are preferred over inactive ones by the name.
    std::optional<std::string> text(std::string_view name) const;
    std::optional<float> fillAmount(std::string_view name) const;
    std::optional<Color> color(std::string_view name) const;
    std::optional<Vector2> screenCentre(std::string_view name) const;

    // The scene object named `name`, active ones first; null when none.
    GameObject* find(std::string_view name, bool activeOnly = false) const;
    // A name, or a path of names from a scene root ("Canvas/PausePanel/ResumeButton"), else
    // from an object of the path's first name anywhere (as for parts placed from a template);
    // objects on their way out are not found by a path.
    GameObject* findPath(std::string_view nameOrPath) const;

private:
    GameObject* findObject(std::string_view name, bool activeOnly,
                           bool (*accept)(const GameObject&)) const;
    template <class T> T* findWith(std::string_view name, bool activeOnly) const;
    void layout() const;
    void step();

    World& world_;
    InputSystem& input_;
    EventSystem& events_;
    int finger_;
    std::function<void()> frameStep_;
};

} // namespace kv
