/*
 * Turns queued raw events into per-frame touch, key and pointer state. The injection helpers build
 * an event and hand it to inject, which queues it and tells the observer; the readable state stays
 * as it was until beginFrame. That call drops finished touches, clears the one-frame key flags and
 * applies the queue in order, putting back events that must wait. touches_ and frameStart_ are
 * parallel lists and have to grow and shrink together.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>
#include <string>

namespace kv {

InputSystem* InputSystem::current() {
    World* world = World::current();
    return world ? world->findSubsystem<InputSystem>() : nullptr;
}

InputSystem& InputSystem::ensure(World& world) {
    if (auto* found = world.findSubsystem<InputSystem>())
        return *found;
    return world.emplaceSubsystem(std::make_unique<InputSystem>());
}

void InputSystem::inject(const RawEvent& event) {
    queue_.push_back(event);
    // Events that beginFrame puts back go straight into queue_, so the observer is not told of
    // them a second time.
    if (observer_)
        observer_(event);
}

void InputSystem::pressFinger(int fingerId, Vector2 position) {
    inject({EventKind::Press, fingerId, position});
}

void InputSystem::moveFinger(int fingerId, Vector2 position) {
    inject({EventKind::Move, fingerId, position});
}

void InputSystem::releaseFinger(int fingerId) {
    inject({EventKind::Release, fingerId});
}

void InputSystem::cancelFinger(int fingerId) {
    inject({EventKind::Cancel, fingerId});
}

void InputSystem::pressKey(KeyCode key) {
    inject({EventKind::KeyDown, 0, {}, key});
}

void InputSystem::releaseKey(KeyCode key) {
    inject({EventKind::KeyUp, 0, {}, key});
}

bool InputSystem::pressKey(std::string_view name) {
    auto key = keyCodeFromName(name);
    if (!key) {
        Log::error("InputSystem: unknown key name '" + std::string(name) + "'");
        return false;
    }
    pressKey(*key);
    return true;
}

bool InputSystem::releaseKey(std::string_view name) {
    auto key = keyCodeFromName(name);
    if (!key) {
        Log::error("InputSystem: unknown key name '" + std::string(name) + "'");
        return false;
    }
    releaseKey(*key);
    return true;
}

void InputSystem::setPointerPosition(Vector2 position) {
    inject({EventKind::Pointer, 0, position});
}

// The pointer goes into touches_, so adding or erasing a touch invalidates it.
Touch* InputSystem::findTouch(int fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches_.end() ? nullptr : &*it;
}

void InputSystem::beginFrame() {
    // Runs backwards so that an erase does not shift entries still to be visited. Erasing in place
    // also keeps the remaining touches in the order they went down.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        TouchPhase p = touches_[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            frameStart_.erase(frameStart_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Last frame's Began and Moved end here; this frame's movement is measured from the position
    // saved now.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = Vector2::zero();
        frameStart_[i] = touches_[i].position;
    }
    // held_ is not cleared, because a key stays held across frames until its release is applied.
    down_.reset();
    up_.reset();

    // Once one event of a finger or key waits, every later one of it waits too, so the
    // order per finger and per key is kept.
    std::vector<RawEvent> events = std::move(queue_);
    // A moved-from vector has unspecified contents, so it is emptied before waiting events are put
    // back.
    queue_.clear();
    std::vector<int> waitingFingers;
    std::bitset<kKeys> waitingKeys;
    for (const RawEvent& e : events) {
        bool keyEvent = e.kind == EventKind::KeyDown || e.kind == EventKind::KeyUp;
        // Pointer events do not wait; with several in one frame the last position wins.
        if (e.kind == EventKind::Pointer) {
            pointer_ = e.position;
            hasPointer_ = true;
        } else if (keyEvent) {
            // For down, up, down of one key in a single batch: the first down applies and the rest
            // wait. Next frame the up applies and the second down waits again, to apply in the
            // frame after.
            if (waitingKeys[index(e.key)] || !applyKeyEvent(e)) {
                waitingKeys[index(e.key)] = true;
                queue_.push_back(e);
            }
        } else if (std::find(waitingFingers.begin(), waitingFingers.end(), e.finger) !=
                       waitingFingers.end() ||
                   !applyFingerEvent(e)) {
            waitingFingers.push_back(e.finger);
            queue_.push_back(e);
        }
    }
}

// True means the event is used up, which includes events ignored with a warning; false puts it
// back in the queue.
bool InputSystem::applyFingerEvent(const RawEvent& e) {
    Touch* t = findTouch(e.finger);
    bool over = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    switch (e.kind) {
    case EventKind::Press:
        if (over)
            return false; // the same finger id again after a release: next frame
        if (t) {
            Log::warning("InputSystem: finger " + std::to_string(e.finger) +
                         " pressed again without a release; ignored");
            return true;
        }
        touches_.push_back({e.finger, e.position, Vector2::zero(), TouchPhase::Began});
        frameStart_.push_back(e.position);
        return true;
    case EventKind::Move: {
        if (!t || over) {
            if (!t)
                Log::warning("InputSystem: finger " + std::to_string(e.finger) +
                             " moved without a press; ignored");
            // A move for a touch that already finished this frame waits. By the next frame that
            // touch is gone, so the move is then dropped with the warning.
            return !over;
        }
        std::size_t i = static_cast<std::size_t>(t - touches_.data());
        t->position = e.position;
        // Measured from the frame's start, not from the previous event: starting at x = 10, moves
        // to 15 and then 12 give a delta of 2.
        t->deltaPosition = e.position - frameStart_[i];
        // Began is kept even if the finger moves in its first frame, so readers do not miss the
        // press. A later touch that returns to its starting point reads Stationary.
        if (t->phase != TouchPhase::Began)
            t->phase =
                t->deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        return true;
    }
    default: // Release, Cancel
        if (!t) {
            Log::warning("InputSystem: finger " + std::to_string(e.finger) +
                         " released without a press; ignored");
            return true;
        }
        // A second release of a finished touch also waits, and is dropped with the warning next
        // frame.
        if (t->phase == TouchPhase::Began || over)
            return false; // seen down for one frame first
        t->phase = e.kind == EventKind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
}

bool InputSystem::applyKeyEvent(const RawEvent& e) {
    std::size_t k = index(e.key);
    if (e.kind == EventKind::KeyDown) {
        if (held_[k])
            return true; // repeat
        // The key went up this frame; applying the press now would report up and down together.
        if (up_[k])
            return false;
        held_[k] = down_[k] = true;
        return true;
    }
    // Releasing a key that is not held is used up silently and sets no up flag.
    if (!held_[k])
        return true;
    // Pressed this frame, so the release waits and the key reads as held until the next one.
    if (down_[k])
        return false;
    held_[k] = false;
    up_[k] = true;
    return true;
}

} // namespace kv
