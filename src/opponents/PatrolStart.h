#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Find.h"
#include "platform/ui/Image.h"

#include <vector>

namespace kv {

// What a unit on a patrol route does when it starts (the enemies and the friendly tank): it
// takes the scene's shared sound source (the object "SoundsSource"), comes back to full health
// on its bar, and stands on the first point of its route, heading for it.
class PatrolStart {
public:
    static void begin(Transform& unit, const std::vector<Ref<GameObject>>& patrol,
                      int& currentPoint, float& totalHealth, Image* healthBar,
                      Ref<AudioSource>& sound) {
        if (GameObject* sounds = Find::objectNamed("SoundsSource"))
            sound = sounds->getComponent<AudioSource>();
        totalHealth = 1.0f;
        if (healthBar)
            healthBar->setFillAmount(1.0f);
        if (!patrol.empty() && patrol.front())
            unit.setPosition(patrol.front()->transform().position());
        currentPoint = 0;
    }
};

} // namespace kv
