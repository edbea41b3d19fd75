#pragma once

namespace kv {

// How Rigidbody::addForce and addTorque read their value: Force and Acceleration act over
// the coming fixed step (Acceleration ignores the mass), Impulse and VelocityChange act at once
// (VelocityChange ignores the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

} // namespace kv
