#pragma once

namespace kv {

// How a filled image shows a fraction of itself. Origins per method:
//   Horizontal: 0 left, 1 right.           Vertical: 0 bottom, 1 top.
//   Radial90: the corner the sweep turns about: 0 bottom-left, 1 top-left, 2 top-right,
//             3 bottom-right.
//   Radial180: the edge whose middle it turns about: 0 bottom, 1 left, 2 top, 3 right.
//   Radial360: the direction from the centre where it starts: 0 down, 1 right, 2 up, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

} // namespace kv
