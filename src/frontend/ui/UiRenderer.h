#pragma once

#include "frontend/ui/FontAtlas.h"
#include "frontend/ui/UiBatch.h"
#include "platform/math/Rect.h"

#include <memory>
#include <string>

namespace kv {

class Canvas;
class Image;
struct GuiDraw;
class TextGraphic;
class TextureLibrary;

// Draws the current world's screen canvases over the picture, lowest sorting order first:
// images (colour, sprite, the fills) and standard and rich text, each faded by the panel
// groups above it. Then every active component's onGUI runs.
class UiRenderer {
public:
    // `font` may be null (it could not be read): text is then skipped.
    UiRenderer(TextureLibrary& textures, std::unique_ptr<FontAtlas> font);

    // Into the bound target of width x height pixels.
    void draw(int width, int height);

private:
    void drawCanvas(Canvas& canvas);
    void drawImage(const Image& image);
    void drawQuad(const GuiDraw& draw);
    // The texture's id; narrows uvMin/uvMax to the pixel region when one is given.
    GLuint textureRegion(const std::string& name, const Rect& region, Vector2& uvMin,
                         Vector2& uvMax);
    void drawText(const TextGraphic& text, float scale);

    TextureLibrary& textures_;
    std::unique_ptr<FontAtlas> font_;
    UiBatch batch_;
};

} // namespace kv
