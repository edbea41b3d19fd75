#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace kv {

class Canvas;
class RectTransform;

// Base of the visible widgets (image, texts). A graphic with `raycastTarget` set is what
// touches hit; everything else about input is decided by the components around it.
class Graphic : public Behaviour {
    KV_COMPONENT(Graphic, Behaviour)

public:
    static void describeFields(TypeBuilder<Graphic>& t);

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    // Multiplies the colour when drawing; a control's state sets it (Selectable), so the
    // authored colour stays as it is.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool b) { raycastTarget_ = b; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour to draw with: tinted, alpha multiplied by the panel groups above.
    Color renderColor() const;

protected:
    Graphic() = default;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace kv
