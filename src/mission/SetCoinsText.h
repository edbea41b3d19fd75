#pragma once

#include "mission/StoredValueText.h"

namespace kv {

// Shows "Coins" as a plain decimal number.
class SetCoinsText : public StoredValueText {
    KV_COMPONENT(SetCoinsText, StoredValueText)

public:
    Ref<Text> myText;

protected:
    const char* className() const override { return "SetCoinsText"; }
    std::string valueText() const override;
    Ref<Text>& widget() override { return myText; }
};

} // namespace kv
