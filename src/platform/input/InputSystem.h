#pragma once

#include "platform/core/Subsystem.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <bitset>
#include <functional>
#include <string_view>
#include <vector>

namespace kv {

class World;

// This frame's touches, keys and pointer, built at the start of the frame from the raw
// events queued since the last one. Tests, the headless bot and the window all feed it
// through the same injection calls; an event takes effect at the next frame's start.
//
// A finger or key that goes down and up between two frames is still seen down for one
// frame and up in the next: the release waits a frame instead of being lost.
class InputSystem : public Subsystem {
public:
    // The input of the current world, or null when it has none.
    static InputSystem* current();
    // The world's input, created (and added to its frame) when missing.
    static InputSystem& ensure(World& world);

    // Injection. Positions are screen pixels, origin bottom-left.
    void pressFinger(int fingerId, Vector2 position);
    void moveFinger(int fingerId, Vector2 position);
    void releaseFinger(int fingerId);
    void cancelFinger(int fingerId);
    void pressKey(KeyCode key);
    void releaseKey(KeyCode key);
    // By name; false (with an error naming it) for an unknown key.
    bool pressKey(std::string_view name);
    bool releaseKey(std::string_view name);
    void setPointerPosition(Vector2 position);

    // One injected event as it was queued: what a session recording keeps and a replay
    // queues again.
    enum class EventKind { Press, Move, Release, Cancel, KeyDown, KeyUp, Pointer };
    struct RawEvent {
        EventKind kind;
        int finger = 0;
        Vector2 position;
        KeyCode key = KeyCode::Escape;
    };
    void inject(const RawEvent& event);
    // Told of every injected event when it is queued (one observer; empty to stop).
    void setObserver(std::function<void(const RawEvent&)> observer) {
        observer_ = std::move(observer);
    }

    // This frame: touches in the order their fingers went down; a touch that ended or was
    // cancelled is listed in that frame and gone in the next.
    const std::vector<Touch>& touches() const { return touches_; }
    bool key(KeyCode key) const { return held_[index(key)]; }
    bool keyDown(KeyCode key) const { return down_[index(key)]; }
    bool keyUp(KeyCode key) const { return up_[index(key)]; }
    Vector2 pointerPosition() const { return pointer_; }
    // False until a mouse (or an injected pointer) has moved: touch screens have none.
    bool hasPointer() const { return hasPointer_; }

    void beginFrame() override;

private:
    static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
    Touch* findTouch(int fingerId);
    // False when the event must wait for the next frame.
    bool applyFingerEvent(const RawEvent& e);
    bool applyKeyEvent(const RawEvent& e);

    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    std::vector<RawEvent> queue_;
    std::function<void(const RawEvent&)> observer_;
    std::vector<Touch> touches_;
    std::vector<Vector2> frameStart_; // position of touches_[i] when the frame began
    std::bitset<kKeys> held_, down_, up_;
    Vector2 pointer_;
    bool hasPointer_ = false;
};

} // namespace kv
