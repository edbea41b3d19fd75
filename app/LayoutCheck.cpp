#include "LayoutCheck.h"

#include "frontend/ui/FontAtlas.h"
#include "frontend/ui/TextDrawer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRaycaster.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace kv {

namespace {
struct Item {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    int order = 0;   // draw order over every canvas
    Rect box;        // on the screen
    Rect ink;        // what is drawn: the laid-out lines of a text, else the box
    float alpha = 0; // as drawn
    bool text = false;
    std::string content;
};

struct Control {
    Selectable* selectable = nullptr;
    GameObject* object = nullptr;
    Rect box;
    int order = 0;
};

Rect screenBox(const RectTransform& rt) {
    const auto c = rt.worldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::minMaxRect(x0, y0, x1, y1);
}

Rect overlap(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    return x1 > x0 && y1 > y0 ? Rect::minMaxRect(x0, y0, x1, y1) : Rect{};
}

// More than a pixel's sliver each way: a shared edge is not an overlap.
bool touches(const Rect& a, const Rect& b) {
    const Rect o = overlap(a, b);
    return o.width > 1.0f && o.height > 1.0f;
}

bool inside(const Rect& inner, const Rect& outer, float dx, float dy) {
    return inner.xMin() >= outer.xMin() - dx && inner.xMax() <= outer.xMax() + dx &&
           inner.yMin() >= outer.yMin() - dy && inner.yMax() <= outer.yMax() + dy;
}

bool isWithin(const GameObject& object, const GameObject& root) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root)
            return true;
    return false;
}

bool related(const GameObject& a, const GameObject& b) {
    return isWithin(a, b) || isWithin(b, a);
}

bool coversScreen(const Rect& r) {
    return inside(
        Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, r,
        1.0f, 1.0f);
}

std::string size(const Rect& r) {
    return std::to_string(static_cast<int>(std::lround(r.width))) + "x" +
           std::to_string(static_cast<int>(std::lround(r.height)));
}

// Digits with nothing that says what they are: no letter, no unit sign ("10000 $" says money).
bool onlyNumber(const std::string& text) {
    bool digit = false;
    for (unsigned char c : text) {
        if (std::isalpha(c) || c >= 0x80 ||
            std::string_view("$#&*@").find(c) != std::string_view::npos)
            return false;
        digit = digit || std::isdigit(c);
    }
    return digit;
}

// A caption belongs to a number only when it sits next to it, on its row or its column and no
// further off than the number is tall: a panel's title above says nothing about a count lower.
bool nextTo(const Rect& caption, const Rect& number) {
    const float gapX = std::max(0.0f, std::max(caption.xMin(), number.xMin()) -
                                          std::min(caption.xMax(), number.xMax()));
    const float gapY = std::max(0.0f, std::max(caption.yMin(), number.yMin()) -
                                          std::min(caption.yMax(), number.yMax()));
    const float reach = std::max(number.height, 1.0f);
    return gapX <= reach && gapY <= reach;
}

// A bar: an image that fills, on the object or one under it.
bool showsAFill(const GameObject& object) {
    for (const Image* image : object.getComponentsInChildren<Image>())
        if (image->imageType() == ImageType::Filled)
            return true;
    return false;
}

bool hasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
}
} // namespace

std::string LayoutCheck::pathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

std::vector<GameObject*> LayoutCheck::pressable() {
    std::vector<GameObject*> out;
    World* world = World::current();
    if (!world)
        return out;
    std::vector<Canvas*> canvases = Canvas::rootsInDrawOrder();
    for (Canvas* c : canvases)
        c->updateLayout();
    // Top-most first, as touches are hit-tested: the drawing order reversed.
    std::reverse(canvases.begin(), canvases.end());
    for (Selectable* s : world->findObjectsOfType<Selectable>()) {
        const RectTransform* rt = s->gameObject().getComponent<RectTransform>();
        if (!rt || !s->isActiveAndEnabled() || !s->isInteractable())
            continue;
        const UiRaycaster::Hit hit = UiRaycaster::raycast(canvases, screenBox(*rt).center());
        if (hit && isWithin(*hit.object, s->gameObject()))
            out.push_back(&s->gameObject());
    }
    return out;
}

std::vector<std::string> LayoutCheck::check() const {
    World* world = World::current();
    std::vector<std::string> problems;
    if (!world)
        return problems;
    const Rect screen{0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height())};

    const std::vector<Canvas*> canvases = Canvas::rootsInDrawOrder();

    // Everything drawn, in draw order, as the renderer draws it.
    std::vector<Item> items;
    // Gauges whose fill moves in play: judged by their whole box, whatever they show now.
    std::vector<Item> gauges;
    std::map<const Graphic*, int> orderOf;
    for (Canvas* canvas : canvases) {
        canvas->updateLayout();
        std::vector<Graphic*> graphics;
        canvas->collectGraphics(graphics);
        for (Graphic* g : graphics) {
            orderOf[g] = static_cast<int>(items.size());
            const RectTransform* rt = g->rectTransform();
            if (!g->isActiveAndEnabled() || !rt)
                continue;
            Item it;
            it.graphic = g;
            it.object = &g->gameObject();
            it.order = static_cast<int>(items.size());
            it.box = it.ink = screenBox(*rt);
            if (g->type().isA(TextGraphic::staticType())) {
                const auto& t = static_cast<const TextGraphic&>(*g);
                it.text = true;
                it.alpha = t.color().a * CanvasGroup::alphaAt(t.gameObject());
                std::vector<TextRun> runs;
                if (t.type().isA(RichText::staticType()))
                    runs = static_cast<const RichText&>(t).runs();
                else
                    runs.push_back({t.text(), false, t.color(), t.fontSize()});
                for (TextRun& r : runs) {
                    r.size *= canvas->scaleFactor();
                    it.content += r.text;
                }
                if (it.content.find_first_not_of(" \t\n") == std::string::npos)
                    continue; // nothing to read
                it.ink = TextDrawer::bounds(font_, runs, it.box, t.alignment());
            } else {
                it.alpha = g->renderColor().a;
                if (g->type().isA(Image::staticType())) {
                    const auto& image = static_cast<const Image&>(*g);
                    if (image.imageType() == ImageType::Filled && it.alpha >= kOpaque &&
                        it.box.width > 0 && it.box.height > 0)
                        gauges.push_back(it);
                    if (image.visibleOutline().size() < 3)
                        it.alpha = 0; // an empty fill
                }
            }
            if (it.alpha <= 0.02f || it.box.width <= 0 || it.box.height <= 0)
                continue;
            items.push_back(it);
            orderOf[g] = it.order;
        }
    }

    // What a finger can press: the controls not hidden behind a modal backdrop, a graphic
    // covering the screen that takes touches, drawn after them (seen or not).
    int lastBlocker = -1;
    for (Canvas* canvas : canvases) {
        std::vector<Graphic*> graphics;
        canvas->collectGraphics(graphics);
        for (Graphic* g : graphics)
            if (g->isActiveAndEnabled() && g->raycastTarget() && g->rectTransform() &&
                CanvasGroup::blocksRaycastsAt(g->gameObject()) &&
                coversScreen(screenBox(*g->rectTransform())))
                lastBlocker = std::max(lastBlocker, orderOf[g]);
    }
    std::vector<Control> controls;
    for (Selectable* s : world->findObjectsOfType<Selectable>()) {
        Graphic* target = s->targetGraphic();
        const RectTransform* rt = s->gameObject().getComponent<RectTransform>();
        if (!s->isActiveAndEnabled() || !s->isInteractable() || !target || !rt ||
            !target->isActiveAndEnabled() || !target->raycastTarget() ||
            !CanvasGroup::blocksRaycastsAt(s->gameObject()) ||
            CanvasGroup::alphaAt(s->gameObject()) <= 0.02f)
            continue;
        Control c{s, &s->gameObject(), screenBox(*rt), 0};
        const auto found = orderOf.find(target);
        c.order = found == orderOf.end() ? 0 : found->second;
        if (c.box.width <= 0 || c.box.height <= 0 || c.order < lastBlocker)
            continue;
        controls.push_back(c);
    }
    // A backdrop that covers the screen: what lies under it is the panel behind a modal one.
    auto isBackdrop = [](const Item& g) {
        return !g.text && coversScreen(g.box) &&
               (g.alpha >= kOpaque ||
                (g.graphic->raycastTarget() && CanvasGroup::blocksRaycastsAt(*g.object)));
    };
    auto nextBackdrop = [&](int order) {
        for (const Item& g : items)
            if (g.order > order && isBackdrop(g))
                return g.order;
        return static_cast<int>(orderOf.size()) + 1;
    };
    auto inControl = [&](const GameObject& o) {
        return std::any_of(controls.begin(), controls.end(),
                           [&](const Control& c) { return isWithin(o, *c.object); });
    };

    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& a = controls[i];
        if (!inside(a.box, screen, 1.0f, 1.0f))
            problems.push_back("control " + pathOf(*a.object) + " sits off the screen");
        // A control filling the screen is a "tap anywhere" surface under the rest.
        if (coversScreen(a.box))
            continue;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& b = controls[j];
            if (!related(*a.object, *b.object) && !coversScreen(b.box) && touches(a.box, b.box))
                problems.push_back("controls " + pathOf(*a.object) + " and " + pathOf(*b.object) +
                                   " overlap (" + size(overlap(a.box, b.box)) + " px)");
        }
        for (const Item& g : items) {
            if (g.order <= a.order || related(*g.object, *a.object) || inControl(*g.object))
                continue;
            const bool blocks =
                g.graphic->raycastTarget() && CanvasGroup::blocksRaycastsAt(*g.object);
            if ((g.alpha >= kOpaque || blocks) && touches(a.box, g.ink))
                problems.push_back("control " + pathOf(*a.object) + " is covered by " +
                                   pathOf(*g.object));
        }
    }

    for (const Item& t : items) {
        if (!t.text)
            continue;
        if (!inside(t.ink, t.box, 1.0f, 0.12f * t.ink.height + 2.0f))
            problems.push_back("text " + pathOf(*t.object) + " runs past its box (needs " +
                               size(t.ink) + ", has " + size(t.box) + ")");
        if (!inside(t.ink, screen, 1.0f, 1.0f))
            problems.push_back("text " + pathOf(*t.object) + " runs past the screen");
        const int backdrop = nextBackdrop(t.order);
        for (const Item& g : items) {
            if (g.order <= t.order || g.order >= backdrop || g.alpha < kOpaque ||
                related(*g.object, *t.object))
                continue;
            if (touches(t.ink, g.ink))
                problems.push_back("text " + pathOf(*t.object) + " is drawn under " +
                                   pathOf(*g.object));
        }
        // A fill growing under a text, drawn before it or after, runs its edge through the
        // letters: part of the text sits on the fill, part on what is behind.
        for (const Item& g : gauges) {
            const bool sameLayer =
                g.order < t.order ? nextBackdrop(g.order) > t.order : g.order < backdrop;
            if (sameLayer && !related(*g.object, *t.object) && touches(t.ink, g.box))
                problems.push_back("text " + pathOf(*t.object) + " is crossed by the fill of " +
                                   pathOf(*g.object));
        }
        if (onlyNumber(t.content)) {
            // A caption: a text with words or a picture (an icon) next to it, under the same
            // parent, or on the object it sits on.
            const Transform* parent = t.object->transform().parent();
            bool captioned = false;
            for (const Item& c : items) {
                const bool beside = c.object->transform().parent() == parent ||
                                    (parent && c.object == &parent->gameObject());
                const bool says =
                    c.text ? hasWords(c.content)
                           : c.graphic->type().isA(Image::staticType()) &&
                                 static_cast<const Image&>(*c.graphic).sprite() != nullptr;
                // A number at a bar's end reads out that bar ("5%" of a load, "10/10" energy).
                const bool readsABar = !c.text && showsAFill(*c.object);
                if (c.object != t.object && nextTo(c.box, t.box) && ((beside && says) || readsABar))
                    captioned = true;
            }
            if (!captioned)
                problems.push_back("text " + pathOf(*t.object) + " shows \"" + t.content +
                                   "\" with no caption saying what it counts");
        }
    }
    return problems;
}

} // namespace kv
