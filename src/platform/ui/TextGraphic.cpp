/*
 * Describes the text, size and alignment fields to the type registry.
 */
#include "platform/ui/TextGraphic.h"

namespace kv {

KV_REGISTER(TextGraphic) {
    TextGraphic::describeFields(t);
}

void TextGraphic::describeFields(TypeBuilder<TextGraphic>& t) {
    t.field("text", &TextGraphic::text_);
    t.field("fontSize", &TextGraphic::fontSize_);
    // The names follow the order of TextAlignment's values, so both lists must change together.
    t.enumField("alignment", &TextGraphic::alignment_,
                {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
}

} // namespace kv
