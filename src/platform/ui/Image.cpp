/*
 * Holds the sprite and fill settings of an image and turns them into the polygon to show. The
 * outline comes from the layout rectangle, cut down by ImageFill when the image is Filled.
 */
#include "platform/ui/Image.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/ui/ImageFill.h"
#include "platform/ui/RectTransform.h"

namespace kv {

KV_REGISTER(Image) {
    Image::describeFields(t);
}

void Image::describeFields(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite_);
    t.enumField("type", &Image::type_, {"Simple", "Filled"});
    // Written by name, the value bypasses the setter's clamp; the getter clamps again, and
    // visibleOutline reads through it.
    t.field("fillAmount", &Image::fillAmount_);
    t.enumField("fillMethod", &Image::fillMethod_,
                {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    t.field("fillOrigin", &Image::fillOrigin_);
    t.field("fillClockwise", &Image::fillClockwise_);
}

// On a failed lookup the sprite set before stays in place.
bool Image::setSprite(std::string_view assetName) {
    auto found = Assets::find<Sprite>(assetName);
    if (!found) {
        Log::error("[Image] No sprite named '" + std::string(assetName) + "' (on " + name() + ")");
        return false;
    }
    sprite_ = std::move(found);
    return true;
}

void Image::setNativeSize() {
    if (!sprite_)
        return;
    if (auto* rt = rectTransform()) {
        // Bringing both anchors together makes their span zero, so the size delta set next is the
        // whole size, whatever the parent measures.
        rt->setAnchors(rt->anchorMin(), rt->anchorMin());
        rt->setSizeDelta(sprite_->size());
    }
}

std::vector<Vector2> Image::visibleOutline() const {
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (type_ != ImageType::Filled)
        return {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    return ImageFill::outline(r, fillMethod_, fillOrigin_, fillClockwise_, fillAmount());
}

} // namespace kv
