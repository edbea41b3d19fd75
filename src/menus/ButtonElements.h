#pragma once

// The field description needs the type table declared first.
#include "platform/core/TypeInfo.h"

#include "menus/Challenges.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

namespace kv {

// One mission's button on the level selection with the data it shows. The widgets come
// with the scene; the texts, gauge and challenges may come from the mission table instead.
struct ButtonElements {
    Ref<GameObject> myBtn;
    Ref<GameObject> GraphicsImage;
    Ref<GameObject> LockTexture;
    std::string LevelName;
    std::string MissionObjective;
    Ref<Image> StarsLevelBtn;
    float TypeValue = 0.0f;
    std::string Type_Text;
    Ref<GameObject> Tick;
    std::vector<Challenges> TotalChellenges;

    static void describe(RecordBuilder<ButtonElements>& r) {
        r.field("myBtn", &ButtonElements::myBtn);
        r.field("GraphicsImage", &ButtonElements::GraphicsImage);
        r.field("LockTexture", &ButtonElements::LockTexture);
        r.field("LevelName", &ButtonElements::LevelName);
        r.field("MissionObjective", &ButtonElements::MissionObjective);
        r.field("StarsLevelBtn", &ButtonElements::StarsLevelBtn);
        r.field("TypeValue", &ButtonElements::TypeValue);
        r.field("Type_Text", &ButtonElements::Type_Text);
        r.field("Tick", &ButtonElements::Tick);
        r.field("TotalChellenges", &ButtonElements::TotalChellenges);
    }
};

} // namespace kv
