/*
 * Converts colors between RGB and hue, saturation and value. Both directions divide the hue circle
 * into six sectors starting at red.
 */
#include "platform/math/Color.h"

#include <cmath>

namespace kv {

Color Color::fromHSV(float h, float s, float v) {
    s = Mathf::clamp01(s);
    const float h6 = Mathf::repeat(h, 1.0f) * 6.0f; // [0, 6)
    // Capped at 5 in case rounding brings h6 up to 6.
    const int sector = Mathf::min(Mathf::floorToInt(h6), 5);
    const float f = h6 - static_cast<float>(sector);
    // With h = 0.25 and s = v = 1, h6 is 1.5, so sector 1 and f = 0.5; p = 0 and q = 0.5 give
    // (0.5, 1, 0).
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

void Color::toHSV(Color c, float& h, float& s, float& v) {
    const float mx = Mathf::max(c.r, Mathf::max(c.g, c.b));
    const float mn = Mathf::min(c.r, Mathf::min(c.g, c.b));
    const float delta = mx - mn;
    v = mx;
    // Black has no saturation; the test avoids dividing by zero.
    s = mx > 0.0f ? delta / mx : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    if (mx == c.r) {
        hue = (c.g - c.b) / delta; // -1..1
    } else if (mx == c.g) {
        hue = 2.0f + (c.b - c.r) / delta;
    } else {
        hue = 4.0f + (c.r - c.g) / delta;
    }
    // Wraps negative hues: (1, 0, 0.5) gives -0.5 / 6, which becomes about 0.917.
    h = Mathf::repeat(hue / 6.0f, 1.0f);
}

} // namespace kv
