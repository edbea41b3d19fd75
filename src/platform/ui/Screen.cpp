/*
 * Holds the one screen size that setSize writes and both getters read.
 */
#include "platform/ui/Screen.h"

#include <algorithm>

namespace kv {

namespace {
int g_width = 1280;
int g_height = 720;
} // namespace

int Screen::width() {
    return g_width;
}

int Screen::height() {
    return g_height;
}

void Screen::setSize(int width, int height) {
    // Each side is clamped alone: (0, 600) gives 1 x 600.
    g_width = std::max(width, 1);
    g_height = std::max(height, 1);
}

} // namespace kv
