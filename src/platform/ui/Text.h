#pragma once

#include "platform/ui/TextGraphic.h"

namespace kv {

// The standard text widget: the text is shown as written.
class Text : public TextGraphic {
    KV_COMPONENT(Text, TextGraphic)
};

} // namespace kv
