#pragma once
// The snapshot field "player" of headless runs: where the body is and how it moves,
//   {"position":[x,y,z],"look":[pitch,yaw],"grounded":true,"velocity":[x,y,z]}
// in metres, degrees and metres per second; empty (null) when the scene has no player.

#include <string>

namespace cw {

std::string PlayerSnapshot();

}  // namespace cw
