#pragma once

#include "platform/math/Color.h"

#include <string>

namespace kv {

// A piece of rich text with one style.
struct TextRun {
    std::string text;
    bool bold = false;
    Color color;
    float size = 0.0f;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

} // namespace kv
