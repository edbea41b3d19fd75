#include "platform/render/Light.h"

namespace kv {

KV_REGISTER(Light) {
    t.enumField("lightType", &Light::lightType, {"Directional", "Point", "Spot"});
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
    t.field("shadows", &Light::shadows);
}

} // namespace kv
