/*
 * Keeps one camera object of the list active and moves the one in slot 0 after the target. Adding
 * a camera and stepping both end in activateCurrent, which brings the index into range and
 * switches the objects. Following runs in lateUpdate, so it uses the position the target reached
 * in this frame's updates.
 */
#include "mission/FlightView.h"

#include "mission/PlayerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/Find.h"

#include <algorithm>
#include <cmath>

namespace kv {

KV_REGISTER(FlightView) {
    KV_FIELD(Cameras);
    KV_FIELD(Target);
    KV_FIELD(IndexCamera);
    KV_FIELD(FollowDistance);
    KV_FIELD(FollowHeight);
    KV_FIELD(FollowDamping);
    KV_OP(AddCamera);
    KV_OP(NextCamera);
    KV_OP(PreviousCamera);
}

void FlightView::AddCamera(GameObject* camera) {
    Cameras.emplace_back(camera);
    activateCurrent();
}

void FlightView::start() {
    // A target set beforehand wins; otherwise the first PlayerManager found supplies it.
    if (!Target) {
        auto players = Find::components<PlayerManager>();
        if (!players.empty())
            Target = &players.front()->gameObject();
    }
    activateCurrent();
}

void FlightView::NextCamera() {
    if (Cameras.empty())
        return;
    IndexCamera = (IndexCamera + 1) % static_cast<int>(Cameras.size());
    activateCurrent();
}

void FlightView::PreviousCamera() {
    if (Cameras.empty())
        return;
    int n = static_cast<int>(Cameras.size());
    // Adding n first keeps the modulo from going negative: with 3 cameras, index 0 gives (0 + 3 -
    // 1) % 3 = 2.
    IndexCamera = (IndexCamera + n - 1) % n;
    activateCurrent();
}

void FlightView::activateCurrent() {
    if (Cameras.empty())
        return;
    // The public index may be out of range: 5 with 3 cameras becomes 2. The empty list must have
    // returned before, since the upper bound would be -1.
    IndexCamera = std::clamp(IndexCamera, 0, static_cast<int>(Cameras.size()) - 1);
    for (std::size_t i = 0; i < Cameras.size(); ++i)
        if (GameObject* c = Cameras[i].get())
            c->setActive(static_cast<int>(i) == IndexCamera);
}

void FlightView::lateUpdate() {
    GameObject* target = Target.get();
    if (!target)
        return;
    // Slot 0 is the outside view, which follows; the others ride with the target.
    if (IndexCamera != 0 || Cameras.empty())
        return;
    // A camera parented to the target already moves with it, so following it here as well would
    // fight the parent's motion.
    GameObject* camera = Cameras[0].get();
    if (!camera || camera->transform().isChildOf(target->transform()))
        return;
    Transform& t = target->transform();
    Vector3 wanted = t.position() - t.forward() * FollowDistance + Vector3::up() * FollowHeight;
    Transform& c = camera->transform();
    // The exponential makes the catch-up independent of frame rate: damping 4 and a 0.02 s frame
    // close about 0.077 of the gap.
    float blend = 1.0f - std::exp(-FollowDamping * Time::deltaTime());
    c.setPosition(Vector3::lerp(c.position(), wanted, blend));
    c.lookAt(t.position());
}

} // namespace kv
