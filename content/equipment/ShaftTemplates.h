#pragma once
// The flying arrow and spear: the item's world model on a pivot, a thin collider along the
// flight, a light rigid body and the pickup that gives the shaft back once it lies still.

#include <memory>

#include "content/items/ItemModels.h"

namespace cw {

class Engine;

inline constexpr const char* kArrowProjectileTemplate = "Arrow Projectile";
inline constexpr const char* kSpearProjectileTemplate = "Spear Projectile";

/// Registers both templates (models from `models`, a plain shaft when one is missing).
void RegisterShaftTemplates(Engine& engine, std::shared_ptr<const ItemModels> models);

}  // namespace cw
