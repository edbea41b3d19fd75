#include "platform/ui/RichText.h"

namespace kv {

KV_REGISTER(RichText) {}

} // namespace kv
