#pragma once

#include "game/ICockpitCameras.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

#include <string>
#include <vector>

namespace kv {

class Camera;

enum class NavMode { Third = 0, Cockpit = 1, None = 2 };

// The crosshair and the markers over enemies ahead, drawn over the view.
class Indicator : public Behaviour, public ICockpitCameras {
    KV_COMPONENT(Indicator, Behaviour)

public:
    std::vector<std::string> TargetTag;
    std::vector<std::string> NavTexture; // one texture per tag
    std::string Crosshair, Crosshair_in;
    Vector2 CrosshairOffset, CrosshairOffset_in; // (unit: pixels)
    float DistanceSee = 800.0f;
    float Alpha = 0.7f;
    std::vector<Ref<Camera>> CockpitCamera;
    int PrimaryCameraIndex = 0;
    bool Show = true;
    NavMode Mode = NavMode::Third;
    Ref<Component> flight;
    Ref<Camera> CurrentCamera;
    // Drawn sizes (unit: pixels).
    float CrosshairSize = 64.0f;
    float MarkerSize = 40.0f;

    void awake() override;
    void update() override;
    void onGUI() override;
    std::vector<GameObject*> cockpitCameras() const override;

private:
    void drawMarkers();
};

} // namespace kv
