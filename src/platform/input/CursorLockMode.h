#pragma once

namespace kv {

enum class CursorLockMode { None, Locked, Confined };

} // namespace kv
