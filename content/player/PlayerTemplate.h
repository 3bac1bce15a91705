#pragma once
// The player as a template ("Player"): the root turns left and right and carries the capsule
// mover, the hub, the input handler, the movement controller and the mouse look; below it the
// "View Root" (eye height, lowered while crouching), the "Look Root" (pitch and roll), the
// "Camera Holder" (head bob and shakes) and the "World Camera". The scene's input manager is
// its own template ("Input Manager") made from the configured input data.

#include <memory>

namespace cw {

class Engine;
struct InputData;

inline constexpr const char* kPlayerTemplate = "Player";
inline constexpr const char* kInputManagerTemplate = "Input Manager";
/// The capsule's standing height and the eye height above the feet, in metres.
inline constexpr float kPlayerHeight = 1.8f;
inline constexpr float kPlayerEyeHeight = 1.6f;

/// Registers both templates with `engine`; the input manager reads `input`.
void RegisterPlayerTemplates(Engine& engine, std::shared_ptr<InputData> input);

}  // namespace cw
