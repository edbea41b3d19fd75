#pragma once

// The field description needs the type table declared first.
#include "platform/core/TypeInfo.h"

#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace kv {

// One challenge row of the level selection's details area.
struct TotalChallenges {
    Ref<Text> Challenge_Discription_Text;
    Ref<Text> Challenge_Money_Text;
    Ref<Text> Challenge_Coins_Text;

    static void describe(RecordBuilder<TotalChallenges>& r) {
        r.field("Challenge_Discription_Text", &TotalChallenges::Challenge_Discription_Text);
        r.field("Challenge_Money_Text", &TotalChallenges::Challenge_Money_Text);
        r.field("Challenge_Coins_Text", &TotalChallenges::Challenge_Coins_Text);
    }
};

} // namespace kv
