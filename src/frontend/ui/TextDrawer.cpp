/*
 * Breaks styled runs into lines and places each line in a rectangle with y pointing up. Measuring
 * and drawing go through the same layout step, so they agree on where lines break. Layout gives
 * each character a pen position from its line's left edge; alignment is applied only afterwards.
 * Glyph boxes and advances come from the font's face for each run's size.
 */
#include "frontend/ui/TextDrawer.h"

#include "frontend/ui/FontAtlas.h"
#include "frontend/ui/UiBatch.h"

#include <algorithm>

namespace kv {

namespace {
// Points into the font's cache and the caller's runs, so both have to outlive the layout.
struct Placed {
    const FontAtlas::Face* face;
    const TextRun* run;
    char32_t c;
    float x;
};
// Ascent and height are the largest of the faces on the line, so runs of different sizes share one
// baseline.
struct Line {
    std::vector<Placed> glyphs;
    float width = 0;
    float ascent = 0;
    float height = 0;
};

// A no-break space is not listed, so words joined by one stay together.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Always returns at least one line, of zero height when there are no runs.
std::vector<Line> layout(FontAtlas& font, const std::vector<TextRun>& runs, float maxWidth) {
    std::vector<Line> lines(1);
    auto grow = [](Line& l, const FontAtlas::Face& f) {
        l.ascent = std::max(l.ascent, f.ascent);
        l.height = std::max(l.height, f.lineHeight);
    };
    for (const TextRun& run : runs) {
        const FontAtlas::Face& face = font.face(run.size);
        const std::u32string text = FontAtlas::decodeUtf8(run.text);
        for (std::size_t i = 0; i < text.size();) {
            Line* line = &lines.back();
            grow(*line, face);
            if (text[i] == U'\n') {
                lines.emplace_back();
                // The new line takes the face's height at once, so a blank line still takes up
                // space.
                grow(lines.back(), face);
                ++i;
                continue;
            }
            // One word, or one stretch of spaces, at a time.
            std::size_t end = i;
            const bool spaces = isSpace(text[i]);
            while (end < text.size() && text[end] != U'\n' && isSpace(text[end]) == spaces)
                ++end;
            const std::u32string_view word(text.data() + i, end - i);
            const float w = face.width(word);
            // A word wider than the rectangle stays whole on a line of its own. With maxWidth 100,
            // a line of 80 ending in a space of 5 and a word of 30, 110 is too wide: the space is
            // removed, the line shrinks to 75 and the word opens the next one.
            if (!spaces && line->width > 0 && line->width + w > maxWidth) {
                // Spaces that ended the previous line do not count towards its width.
                while (!line->glyphs.empty() && isSpace(line->glyphs.back().c)) {
                    line->width = line->glyphs.back().x;
                    line->glyphs.pop_back();
                }
                lines.emplace_back();
                // Adding a line may move the vector's storage, so the pointer has to be fetched
                // again.
                line = &lines.back();
                grow(*line, face);
            }
            // Spaces that open a later line are dropped; those at the very start of the text are
            // kept as an indent.
            if (!(spaces && line->glyphs.empty() && lines.size() > 1)) {
                for (char32_t c : word) {
                    line->glyphs.push_back({&face, &run, c, line->width});
                    line->width += face.glyph(c).advance;
                }
            }
            i = end;
        }
    }
    return lines;
}
} // namespace

Rect TextDrawer::bounds(FontAtlas& font, const std::vector<TextRun>& runs, const Rect& rect,
                        TextAlignment alignment) {
    const std::vector<Line> lines = layout(font, runs, rect.width);
    float total = 0, widest = 0;
    for (const Line& l : lines) {
        total += l.height;
        widest = std::max(widest, l.width);
    }
    // The alignment's value is row * 3 + column: 5 gives column 2 and row 1, right and middle.
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;
    const float top = row == 0   ? rect.yMax()
                      : row == 1 ? rect.center().y + total * 0.5f
                                 : rect.yMin() + total;
    const float left = column == 0   ? rect.xMin()
                       : column == 1 ? rect.center().x - widest * 0.5f
                                     : rect.xMax() - widest;
    // Aligning the widest line gives the left edge; shorter lines fall inside it.
    return Rect::minMaxRect(left, top - total, left + widest, top);
}

void TextDrawer::draw(UiBatch& batch, FontAtlas& font, const std::vector<TextRun>& runs,
                      const Rect& rect, TextAlignment alignment) {
    const std::vector<Line> lines = layout(font, runs, rect.width);
    float total = 0;
    for (const Line& l : lines)
        total += l.height;
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3; // left/centre/right, upper/middle/lower
    float top = row == 0   ? rect.yMax()
                : row == 1 ? rect.center().y + total * 0.5f
                           : rect.yMin() + total;
    for (const Line& line : lines) {
        const float baseline = top - line.ascent;
        // Each line is aligned by its own width, unlike in bounds(), which uses the widest.
        const float left = column == 0   ? rect.xMin()
                           : column == 1 ? rect.center().x - line.width * 0.5f
                                         : rect.xMax() - line.width;
        for (const Placed& p : line.glyphs) {
            const FontAtlas::Glyph& g = p.face->glyph(p.c);
            // Blank characters have an empty box; their advance is already in the positions of
            // those that follow.
            if (g.right <= g.left)
                continue;
            // Every size has a texture of its own, so it is set for each glyph. The font has to
            // come from load(), as a face for metrics only has no texture.
            batch.setTexture(p.face->texture->id());
            // Whole pixels keep the glyph's texels in line with the screen's pixels.
            const float x = std::round(left + p.x), y = std::round(baseline);
            // The second pass is one pixel to the right but the advance does not change, so bold
            // text is laid out as wide as regular text.
            for (int pass = 0; pass < (p.run->bold ? 2 : 1); ++pass)
                batch.rect({x + g.left + pass, y + g.bottom}, {x + g.right + pass, y + g.top},
                           {g.u0, g.v0}, {g.u1, g.v1}, p.run->color);
        }
        top -= line.height;
    }
}

} // namespace kv
