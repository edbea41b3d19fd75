#pragma once

// The field description needs the type table declared first.
#include "platform/core/TypeInfo.h"

#include "platform/core/TypeBuilder.h"

#include <string>

namespace kv {

// One side challenge as the level selection shows it.
struct Challenges {
    std::string Challenge_Discription_String;
    int Challenge_Money_String = 0;
    int Challenge_Coins_String = 0;

    static void describe(RecordBuilder<Challenges>& r) {
        r.field("Challenge_Discription_String", &Challenges::Challenge_Discription_String);
        r.field("Challenge_Money_String", &Challenges::Challenge_Money_String);
        r.field("Challenge_Coins_String", &Challenges::Challenge_Coins_String);
    }
};

} // namespace kv
