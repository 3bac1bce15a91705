#pragma once
// What the pistol throws into the world: a brief tracer streak along each shot and the
// brass case ejected from its port, which falls, bounces and is gone a few seconds later.

namespace cw {

class Engine;

inline constexpr const char* kBulletTracerTemplate = "Bullet Tracer";
inline constexpr const char* kPistolShellTemplate = "Pistol Shell";
/// The cases' own layer: shots and view rays pass through them.
inline constexpr int kShellLayer = 12;
inline constexpr const char* kShellLayerName = "Shells";

/// Registers both templates and names the cases' layer.
void RegisterFirearmTemplates(Engine& engine);

}  // namespace cw
