/*
 * Gives visible widgets their saved fields, their lookups of rectangle and canvas, and the colour
 * they are drawn with.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace kv {

KV_REGISTER(Graphic) {
    Graphic::describeFields(t);
}

void Graphic::describeFields(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color_);
    t.field("raycastTarget", &Graphic::raycastTarget_);
}

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().getComponentInParent<Canvas>(true);
}

Color Graphic::renderColor() const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    c.a *= CanvasGroup::alphaAt(gameObject());
    return c;
}

} // namespace kv
