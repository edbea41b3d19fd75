/*
 * Turns a vision mode into display text, checking the value's range before it indexes the name
 * table.
 */
#include "vision/VisionMode.h"

#include "platform/core/FieldTypeOf.h"

namespace kv {

std::string visionModeName(VisionMode mode) {
    const auto i = static_cast<std::int32_t>(mode);
    if (i >= 0 && i < static_cast<std::int32_t>(std::size(EnumNames<VisionMode>::names)))
        return EnumNames<VisionMode>::names[i];
    return std::to_string(i);
}

} // namespace kv
