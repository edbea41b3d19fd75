#pragma once

#include "mission/StoredValueText.h"

namespace kv {

// Shows the rank title of "Rank".
class SetRankText : public StoredValueText {
    KV_COMPONENT(SetRankText, StoredValueText)

public:
    Ref<Text> RankText;

    // Titles by rank 0..5; any other value has the highest title.
    static const char* TitleFor(int rank);

protected:
    const char* className() const override { return "SetRankText"; }
    std::string valueText() const override;
    Ref<Text>& widget() override { return RankText; }
};

} // namespace kv
