/*
 * Holds the scene's ambient light in one variable that the static getter and setter share.
 */
#include "platform/render/RenderSettings.h"

namespace kv {

namespace {
Color g_ambient = RenderSettings::kDefaultAmbient;
} // namespace

Color RenderSettings::ambientLight() {
    return g_ambient;
}

void RenderSettings::setAmbientLight(Color color) {
    g_ambient = color;
}

} // namespace kv
