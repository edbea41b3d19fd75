/*
 * Keeps a list of the civilians inside a trigger and turns it into a mission result when
 * CheckCount() is called. Bodies that enter or leave are filtered by tag and CrowdAI, repainted,
 * then added or removed. An empty list counts towards a win; otherwise the game is over and those
 * inside die.
 */
#include "opponents/CheckEffectedCrowd.h"

#include "game/MissionValues.h"
#include "game/OneBomber_is_Dead.h"
#include "mission/GameManager.h"
#include "opponents/CrowdAI.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Find.h"

#include <algorithm>
#include <string>

namespace kv {

KV_REGISTER(CheckEffectedCrowd) {
    t.require<Collider>();
    t.about("a bomber's danger zone (a trigger under him): wins or loses the mission by whether a "
            "civilian is inside when he dies");
    KV_FIELD(GM_Manager, "the mission controller (found on 'GameManager' when unset)");
    KV_FIELD(Crowd_Array, "civilians inside now");
    KV_OP(CheckCount);
}

namespace {
CrowdAI* civilian(Collider& other) {
    GameObject& body = other.gameObject();
    if (body.tag() != "Crowd")
        return nullptr;
    auto* crowd = body.getComponent<CrowdAI>();
    if (!crowd)
        Log::warning("[CheckEffectedCrowd] " + body.name() + " is tagged Crowd but has no CrowdAI");
    return crowd;
}
} // namespace

void CheckEffectedCrowd::start() {
    if (!GM_Manager)
        if (GameObject* gm = Find::objectNamed("GameManager"))
            GM_Manager = gm->getComponent<GameManager>();
    CrowdEffectedCount = 0;
}

void CheckEffectedCrowd::onTriggerEnter(Collider& other) {
    CrowdAI* crowd = civilian(other);
    if (!crowd)
        return;
    // The repaint must come before Registered is set, because YellowMaterial() saves the
    // civilian's own look only while he is unregistered.
    crowd->YellowMaterial();
    // The flag sits on the civilian and not on the zone, so a further entry adds nothing while it
    // is set.
    if (!crowd->Registered) {
        Crowd_Array.emplace_back(crowd);
        crowd->Registered = true;
    }
}

void CheckEffectedCrowd::onTriggerExit(Collider& other) {
    CrowdAI* crowd = civilian(other);
    if (!crowd)
        return;
    crowd->OrignalMeterial();
    if (crowd->Registered) {
        std::erase_if(Crowd_Array, [crowd](const Ref<CrowdAI>& c) { return c.get() == crowd; });
        crowd->Registered = false;
    }
}

void CheckEffectedCrowd::CheckCount() {
    Log::info("Here");
    GameManager* gm = GM_Manager.get();
    if (!gm)
        Log::error("[CheckEffectedCrowd] No GameManager for the verdict of " + gameObject().name());
    if (Crowd_Array.empty()) {
        if (!gm)
            return;
        // With a count of 1 this was the last bomber and the mission is won; with 3 the count
        // drops to 2 and play goes on.
        if (gm->BomberCount <= 1) {
            MissionValues::LevelCleared = true;
        } else {
            OneBomber_is_Dead_Event.raise();
            --gm->BomberCount;
        }
        return;
    }
    if (gm)
        MissionValues::GameOver = true;
    // The civilians inside die in the blast with or without a verdict. A copy: they leave the
    // zone as they die.
    const std::vector<Ref<CrowdAI>> inside = Crowd_Array;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        Log::info(std::to_string(i));
        // A civilian may be gone or already marked for destruction by now; passing him over keeps
        // his blast from being left twice.
        if (CrowdAI* crowd = inside[i].get(); crowd && !crowd->isDestroyPending())
            crowd->DestroyCrowdObject();
    }
}

} // namespace kv
