#pragma once

#include "platform/ui/FillMethod.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <vector>

namespace kv {

enum class ImageType { Simple, Filled };

// A sprite (or a plain colour without one) stretched over the rectangle. A Filled image shows
// only `fillAmount` of itself, the way `fillMethod` and `fillOrigin` say.
class Image : public Graphic {
    KV_COMPONENT(Image, Graphic)

public:
    static void describeFields(TypeBuilder<Image>& t);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // By asset name; false (and an error naming it) when no sprite has that name.
    bool setSprite(std::string_view assetName);

    ImageType imageType() const { return type_; }
    void setImageType(ImageType type) { type_ = type; }
    // 0..1; values outside are clamped.
    float fillAmount() const { return Mathf::clamp01(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = Mathf::clamp01(amount); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool b) { fillClockwise_ = b; }

    // Sizes the rectangle to the sprite's pixels; nothing without a sprite.
    void setNativeSize();
    // The shown part in the rectangle's own units (see ImageFill); the whole rectangle
    // when the image is not Filled.
    std::vector<Vector2> visibleOutline() const;

private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

} // namespace kv
