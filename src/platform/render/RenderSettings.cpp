#include "platform/render/RenderSettings.h"

namespace kv {

namespace {
Color g_ambient{0.21f, 0.23f, 0.26f, 1.0f};
} // namespace

Color RenderSettings::ambientLight() {
    return g_ambient;
}

void RenderSettings::setAmbientLight(Color color) {
    g_ambient = color;
}

} // namespace kv
