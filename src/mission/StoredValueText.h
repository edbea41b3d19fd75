#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <string>

namespace kv {

// Shows one stored value on its own or a child's Text: at start and then every 2 seconds.
// The subclasses say which value and how it reads.
class StoredValueText : public Behaviour {
    KV_COMPONENT(StoredValueText, Behaviour)

public:
    void start() override;
    // Writes the value now (the repeating call).
    void ShowValue();

protected:
    virtual const char* className() const = 0;
    virtual std::string valueText() const = 0;
    virtual Ref<Text>& widget() = 0;
};

} // namespace kv
