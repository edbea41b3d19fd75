/*
 * Holds the requested pointer visibility and lock mode in process-wide variables. The two are set
 * independently, and reset restores both to their starting values.
 */
#include "platform/input/Cursor.h"

namespace kv {

namespace {
bool g_visible = true;
CursorLockMode g_lock = CursorLockMode::None;
} // namespace

bool Cursor::visible() {
    return g_visible;
}

void Cursor::setVisible(bool visible) {
    g_visible = visible;
}

CursorLockMode Cursor::lockState() {
    return g_lock;
}

void Cursor::setLockState(CursorLockMode mode) {
    g_lock = mode;
}

void Cursor::reset() {
    g_visible = true;
    g_lock = CursorLockMode::None;
}

} // namespace kv
