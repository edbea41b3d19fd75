#pragma once

#include "platform/math/Rect.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextRun.h"

#include <vector>

namespace kv {

class FontAtlas;
class UiBatch;

// Lays styled runs out in a rectangle (wrapping at spaces, breaking at newlines) and draws
// them. Bold runs are drawn twice, a pixel apart: one bundled face serves every style.
class TextDrawer {
public:
    // `rect` and the run sizes are in screen pixels.
    static void draw(UiBatch& batch, FontAtlas& font, const std::vector<TextRun>& runs,
                     const Rect& rect, TextAlignment alignment);
    // The rectangle the laid-out lines take (the widest line across, every line's height
    // down), placed in `rect` as draw() places them; it pokes out of `rect` where a word is
    // wider than the rectangle or the lines are taller.
    static Rect bounds(FontAtlas& font, const std::vector<TextRun>& runs, const Rect& rect,
                       TextAlignment alignment);
};

} // namespace kv
