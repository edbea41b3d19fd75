#pragma once

#include "platform/input/CursorLockMode.h"

namespace kv {

// The system pointer's state as the game asks for it; the window applies it. Process-wide,
// because there is one pointer however many worlds exist.
class Cursor {
public:
    static bool visible();
    static void setVisible(bool visible);
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    // Back to visible and unlocked (tests).
    static void reset();
};

} // namespace kv
