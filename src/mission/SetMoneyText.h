#pragma once

#include "mission/StoredValueText.h"

namespace kv {

// Shows "Money" as a plain decimal number.
class SetMoneyText : public StoredValueText {
    KV_COMPONENT(SetMoneyText, StoredValueText)

public:
    Ref<Text> myText;

protected:
    const char* className() const override { return "SetMoneyText"; }
    std::string valueText() const override;
    Ref<Text>& widget() override { return myText; }
};

} // namespace kv
