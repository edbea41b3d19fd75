#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include <string>
#include <vector>

namespace kv {

struct Sprite;

// One picture drawn by interface code, in screen pixels from the bottom-left corner.
struct GuiDraw {
    Rect rect;
    std::string texture; // texture asset name; empty draws a plain colour
    Rect region;         // pixels inside the texture; empty for the whole texture
    Color color;         // tint, opacity in alpha
    std::string text;    // when set, this line is drawn in `rect` instead of a picture
    float fontSize = 0.0f;
};

// Interface drawing from code: components draw in their onGUI call, which the renderer
// makes after the canvases. Rectangles are measured from the top-left corner of the
// screen, as such code does; the draw list holds them from the bottom-left.
class GUI {
public:
    // Tint and opacity of everything drawn from now on in this frame's interface pass.
    static Color color();
    static void setColor(Color tint);

    static void drawTexture(Rect topLeftRect, const std::string& texture);
    static void drawTexture(Rect topLeftRect, const Sprite& sprite);
    // One line of text centred in the rectangle (font size in pixels).
    static void label(Rect topLeftRect, const std::string& text, float fontSize);

    // A message for the player drawn at the top of the screen in every interface pass
    // (whatever the scene) for `seconds` of unscaled time.
    static void showNotice(const std::string& text, float seconds);

    // The renderer starts each interface pass empty but for a standing notice (and the tint
    // white) and draws the list once every onGUI has run.
    static void begin();
    static const std::vector<GuiDraw>& drawList();
};

} // namespace kv
