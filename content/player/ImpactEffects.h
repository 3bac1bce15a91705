#pragma once
// The short effects a blow or a bullet leaves on a surface: chips of wood and stone, a puff
// of dust, blood, sparks, a splash and a bullet hole. Each is a template the surface table names; a
// clone's up axis is the surface normal, and it destroys itself once its particles are gone.

#include <array>
#include <string_view>

namespace cw {

class Engine;
struct InstallContext;

inline constexpr std::string_view kWoodChipsFX = "Wood Chips FX";
inline constexpr std::string_view kStoneChipsFX = "Stone Chips FX";
inline constexpr std::string_view kDustPuffFX = "Dust Puff FX";
inline constexpr std::string_view kBloodFX = "Blood FX";
inline constexpr std::string_view kSparksFX = "Sparks FX";
inline constexpr std::string_view kWaterSplashFX = "Water Splash FX";
inline constexpr std::string_view kBulletHoleDecal = "Bullet Hole Decal";
inline constexpr std::array kImpactEffects = {kWoodChipsFX, kStoneChipsFX,  kDustPuffFX,     kBloodFX,
                                              kSparksFX,    kWaterSplashFX, kBulletHoleDecal};
/// No clone lives longer than this many seconds.
inline constexpr float kImpactEffectLife = 2;

/// Registers every impact effect template with `engine`.
void RegisterImpactEffects(Engine& engine);
/// The install step: the templates, before the surface table that names them.
void InstallImpactEffects(InstallContext& context);

}  // namespace cw
