#pragma once
// The animation controllers of the held objects. Every controller has "Draw Speed",
// "Holster Speed" and the "Draw" and "Holster" triggers with their states, and "Idle"; each
// weapon kind adds its own (melee: "Hit", "Miss" and their speeds, with the swing's
// "On_Woosh" and "On_Hit" events; bow: "Aim", "Release"; spear: "Ready", "Throw"; firearm:
// "Hold Pose", "Fire", "Fire Type", "Reload", with the case's "SpawnObject" event). The states move the held
// object's model with short transform clips.

#include "engine/animation/AnimatorController.h"

namespace cw {

enum class HeldObjectKind { Plain, Melee, Bow, Spear, Firearm, Torch };

/// The shared controller of `kind` (built once per process).
AnimatorControllerPtr HeldObjectController(HeldObjectKind kind);

/// Seconds from the "Hit" state's start to its strike event.
inline constexpr float kSwingHitTime = 0.22f;
/// Length of the melee swings in seconds (at speed 1).
inline constexpr float kSwingLength = 0.6f;
/// Length of the firearm's reload in seconds.
inline constexpr float kFirearmReloadLength = 1.2f;

}  // namespace cw
