#pragma once

#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/TextGraphic.h"

namespace kv {

// The rich-text widget: the text may carry <b>, <color=...> and <size=N> tags
// (see RichTextMarkup).
class RichText : public TextGraphic {
    KV_COMPONENT(RichText, TextGraphic)

public:
    // The text as shown, tags removed.
    std::string plainText() const { return RichTextMarkup::strip(text()); }
    // Styled pieces for drawing; unstyled parts take this widget's colour and size.
    std::vector<TextRun> runs() const { return RichTextMarkup::parse(text(), color(), fontSize()); }
};

} // namespace kv
