#pragma once
// One entry of the surface table: the textures that identify a surface, its sound bank
// per kind of event, and the effect templates its impacts clone.

#include <string>
#include <vector>

#include "game/core/SoundPlayer.h"

namespace cw {

enum class SoundType {
    Footstep = 0,
    BulletImpact = 1,
    Chop = 2,
    Hit = 3,
    Jump = 4,
    Land = 5,
    SpearPenetration = 6,
    ArrowPenetration = 7,
};

struct SurfaceData {
    std::string m_Name;
    /// Texture names that identify the surface.
    std::vector<std::string> m_Textures;
    SoundPlayer m_FootstepSounds;
    SoundPlayer m_JumpSounds;
    SoundPlayer m_LandSounds;
    SoundPlayer m_BulletImpactSounds;
    std::vector<std::string> m_BulletDecals;
    std::vector<std::string> m_BulletImpactFX;
    SoundPlayer m_ChopSounds;
    SoundPlayer m_HitSounds;
    std::vector<std::string> m_ChopFX;
    std::vector<std::string> m_HitFX;
    bool m_IsPenetrable = false;
    SoundPlayer m_SpearPenetrationSounds;
    SoundPlayer m_ArrowPenetrationSounds;

    const std::string& Name() const { return m_Name; }
    bool IsPenetrable() const { return m_IsPenetrable; }
    /// Whether `texture` is one of this surface's textures.
    bool HasTexture(const std::string& texture) const;
    /// The sound bank of `type`, or null for a value without one.
    SoundPlayer* GetSoundBank(SoundType type);
};

}  // namespace cw
