#include "platform/ui/Text.h"

namespace kv {

KV_REGISTER(Text) {}

} // namespace kv
