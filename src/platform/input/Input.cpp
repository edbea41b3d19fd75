/*
 * Forwards static input reads to the current world's InputSystem, which is looked up again on each
 * read, so results follow a change of world. Reads by name first turn the name into a KeyCode and
 * then take the same path as the KeyCode overloads.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <set>
#include <string>

namespace kv {

namespace {
std::optional<KeyCode> lookUp(std::string_view name) {
    auto key = keyCodeFromName(name);
    if (!key) {
        // Remembers names as spelled, so a name polled each frame is logged once, while "Foo" and
        // "foo" count as two.
        static std::set<std::string, std::less<>> reported;
        if (reported.insert(std::string(name)).second)
            Log::error("Input: unknown key name '" + std::string(name) + "'");
    }
    return key;
}
} // namespace

int Input::touchCount() {
    return static_cast<int>(touches().size());
}

Touch Input::getTouch(int index) {
    const auto& all = touches();
    // Compared as signed, so a negative index is caught before the cast to size_t below.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        Log::error("Input: touch index " + std::to_string(index) + " out of range (" +
                   std::to_string(all.size()) + " touches)");
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}

// The reference is to the input system's own list, which changes at its next beginFrame; copy what
// must outlast the frame.
const std::vector<Touch>& Input::touches() {
    // Static so that the returned reference stays valid after the call.
    static const std::vector<Touch> none;
    InputSystem* input = InputSystem::current();
    return input ? input->touches() : none;
}

bool Input::getKey(KeyCode key) {
    InputSystem* input = InputSystem::current();
    return input && input->key(key);
}

bool Input::getKeyDown(KeyCode key) {
    InputSystem* input = InputSystem::current();
    return input && input->keyDown(key);
}

bool Input::getKeyUp(KeyCode key) {
    InputSystem* input = InputSystem::current();
    return input && input->keyUp(key);
}

bool Input::getKey(std::string_view name) {
    auto key = lookUp(name);
    return key && getKey(*key);
}

bool Input::getKeyDown(std::string_view name) {
    auto key = lookUp(name);
    return key && getKeyDown(*key);
}

bool Input::getKeyUp(std::string_view name) {
    auto key = lookUp(name);
    return key && getKeyUp(*key);
}

Vector2 Input::mousePosition() {
    InputSystem* input = InputSystem::current();
    return input ? input->pointerPosition() : Vector2::zero();
}

} // namespace kv
