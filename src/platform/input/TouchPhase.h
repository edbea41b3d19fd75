/*
 * Names the stages of a touch, from going down to lifting or being cancelled.
 */
#pragma once

namespace kv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

} // namespace kv
