#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAlignment.h"

#include <string>

namespace kv {

// What both text widgets share. They are two kinds on purpose: game code looks for one kind
// or the other, and a search for the standard text never finds a rich text.
class TextGraphic : public Graphic {
    KV_COMPONENT(TextGraphic, Graphic)

public:
    static void describeFields(TypeBuilder<TextGraphic>& t);

    // Exactly as set, tags included.
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }

protected:
    TextGraphic() = default;

private:
    std::string text_;
    float fontSize_ = 14.0f;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
};

} // namespace kv
