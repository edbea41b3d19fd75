#pragma once

#include "platform/ui/Text.h"

namespace kv {

class Component;

// Binding rules the value displays share.
class TextBinding {
public:
    // The Text on the owner's object, else the first among its active children; when there
    // is none, logs "[<className>] No Text component found on <object> or its children."
    static Text* ownOrChild(const Component& owner, const char* className);
    // The Text on the owner's object, else the first among its children, inactive ones too.
    static Text* ownOrAnyChild(const Component& owner);
};

} // namespace kv
