#pragma once
// How a force given to a rigid body is applied.

namespace cw {

enum class ForceMode {
    Force,           // continuous force (newtons), spread over the physics step; uses mass
    Acceleration,    // continuous acceleration; ignores mass
    Impulse,         // instant impulse (newton seconds); uses mass
    VelocityChange,  // instant change of velocity; ignores mass
};

}  // namespace cw
