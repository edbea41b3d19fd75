/*
 * Draws the interface in two passes over one shared batch: first the canvases, then the quads that
 * the components' onGUI calls leave in the GUI draw list. Each canvas is laid out, its graphics
 * are collected, and each one is turned into triangles in screen pixels by the image or text path.
 * Nothing reaches the target until the batch is flushed at the end of a pass, so draw order is the
 * order in which the graphics were added.
 */
#include "frontend/ui/UiRenderer.h"

#include "frontend/scene/TextureLibrary.h"
#include "frontend/ui/TextDrawer.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace kv {

UiRenderer::UiRenderer(TextureLibrary& textures, std::unique_ptr<FontAtlas> font)
    : textures_(textures), font_(std::move(font)) {}

void UiRenderer::draw(int width, int height) {
    World* world = World::current();
    if (!world)
        return;
    const std::vector<Canvas*> canvases = Canvas::rootsInDrawOrder();
    batch_.begin(width, height);
    for (Canvas* c : canvases)
        drawCanvas(*c);
    // Flushed before the second pass, so the GUI quads land on top of every canvas.
    batch_.flush();

    GUI::begin();
    for (Component* c : world->findComponents(Component::staticType(), false))
        if (c->isActiveAndEnabled())
            c->onGUI();
    batch_.begin(width, height);
    for (const GuiDraw& d : GUI::drawList())
        drawQuad(d);
    batch_.flush();
}

void UiRenderer::drawQuad(const GuiDraw& d) {
    if (d.color.a <= 0.0f)
        return;
    // Text wins over a texture: a draw with both shows only its text, and without a font it shows
    // nothing.
    if (!d.text.empty()) {
        if (font_)
            TextDrawer::draw(batch_, *font_, {{d.text, false, d.color, d.fontSize}}, d.rect,
                             TextAlignment::MiddleCenter);
        return;
    }
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    const GLuint texture = d.texture.empty() ? textures_.white().id()
                                             : textureRegion(d.texture, d.region, uvMin, uvMax);
    const Rect& r = d.rect;
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    batch_.setTexture(texture);
    for (int i : {0, 1, 2, 0, 2, 3})
        batch_.vertex(corners[i], uvs[i], d.color);
}

void UiRenderer::drawCanvas(Canvas& canvas) {
    // Layout is brought up to date here as well: code may have moved things since the
    // event system's pass at the start of the frame.
    canvas.updateLayout();
    std::vector<Graphic*> graphics;
    canvas.collectGraphics(graphics);
    for (Graphic* g : graphics) {
        // Graphics of other kinds are passed over.
        if (g->type().isA(Image::staticType()))
            drawImage(*static_cast<Image*>(g));
        else if (g->type().isA(TextGraphic::staticType()))
            drawText(*static_cast<TextGraphic*>(g), canvas.scaleFactor());
    }
}

// Leaves uvMin and uvMax untouched when the whole texture is used, so callers must set them to 0
// and 1 first.
GLuint UiRenderer::textureRegion(const std::string& name, const Rect& region, Vector2& uvMin,
                                 Vector2& uvMax) {
    const GlTexture& t = textures_.get(name);
    // An empty region, or a texture that could not be read (white), takes the whole texture.
    if (region.width > 0 && region.height > 0 && &t != &textures_.white()) {
        // Regions count down from the picture's top; the texture's rows start at its bottom.
        const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
        // With a texture 256 high, a region covering y 0 to 64 from the top gets v from (256 - 64)
        // / 256 = 0.75 to 1.
        uvMin = {region.xMin() / w, (h - region.yMax()) / h};
        uvMax = {region.xMax() / w, (h - region.yMin()) / h};
    }
    return t.id();
}

void UiRenderer::drawImage(const Image& image) {
    const RectTransform* rt = image.rectTransform();
    const Color color = image.renderColor();
    if (!rt || color.a <= 0.0f)
        return;
    const std::vector<Vector2> outline = image.visibleOutline();
    if (outline.size() < 3)
        return;
    const Rect rect = rt->rect();
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    const auto& sprite = image.sprite();
    const GLuint texture = sprite ? textureRegion(sprite->texture, sprite->region, uvMin, uvMax)
                                  : textures_.white().id();
    const Matrix4x4 toScreen = rt->transform().localToWorldMatrix();
    auto screen = [&](Vector2 p) { return toScreen.multiplyPoint3x4({p.x, p.y, 0}).xy(); };
    // Works on the point before it goes to the screen, so the picture turns and scales with the
    // rect. With rect.x = -50 and width 100, p.x = 0 lies at 0.5; a u range of 0.2 to 0.6 then
    // gives 0.4. A rect without width or height takes the minimum edge instead of dividing by
    // zero.
    auto uv = [&](Vector2 p) {
        Vector2 f{rect.width > 0 ? (p.x - rect.x) / rect.width : 0,
                  rect.height > 0 ? (p.y - rect.y) / rect.height : 0};
        return Vector2{uvMin.x + (uvMax.x - uvMin.x) * f.x, uvMin.y + (uvMax.y - uvMin.y) * f.y};
    };
    batch_.setTexture(texture);
    // A fan around the first point: five outline points give the three triangles 0-1-2, 0-2-3 and
    // 0-3-4.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        for (const Vector2& p : {outline[0], outline[i], outline[i + 1]})
            batch_.vertex(screen(p), uv(p), color);
}

void UiRenderer::drawText(const TextGraphic& text, float scale) {
    const RectTransform* rt = text.rectTransform();
    if (!font_ || !rt || text.text().empty())
        return;
    const float fade = CanvasGroup::alphaAt(text.gameObject());
    std::vector<TextRun> runs;
    // Rich text brings its own runs with their colours and sizes; other text becomes a single run.
    if (text.type().isA(RichText::staticType()))
        runs = static_cast<const RichText&>(text).runs();
    else
        runs.push_back({text.text(), false, text.color(), text.fontSize()});
    // Font sizes are in canvas units while the area below is in pixels, so size 20 at scale 1.5
    // becomes 30. The runs are a local copy, so neither the scale nor the fade builds up in the
    // component.
    for (TextRun& r : runs) {
        r.size *= scale;
        r.color.a *= fade;
    }
    const auto corners = rt->worldCorners();
    // Spans two opposite corners as an upright box, so a rotation of the rect does not turn the
    // text.
    const Rect area = Rect::minMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    TextDrawer::draw(batch_, *font_, runs, area, text.alignment());
}

} // namespace kv
