/*
 * Registers a light's settings as fields, with type names in LightType's order.
 */
#include "platform/render/Light.h"

namespace kv {

KV_REGISTER(Light) {
    t.enumField("lightType", &Light::lightType, {"Directional", "Point", "Spot"});
    KV_FIELD(color);
    KV_FIELD(intensity);
    KV_FIELD(range);
    KV_FIELD(spotAngle);
    KV_FIELD(shadows);
}

} // namespace kv
