#pragma once
// One entry of the surface table: the textures that identify a surface, its sound bank
// per kind of event, and the effect templates its impacts clone.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class AudioSource;
class Transform;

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

    /// Plays the bank of `type` once on `source` (its pitch set from the bank) or at a world
    /// position; nothing for a type without a bank, without clips or without a source.
    void PlaySound(ItemSelectionMethod selectionMethod, SoundType type, float volumeFactor,
                   AudioSource* source);
    void PlaySound(ItemSelectionMethod selectionMethod, SoundType type, float volumeFactor,
                   const Vector3& position);

    /// Clone one of the listed effect templates, picked uniformly, at the position and
    /// rotation under `parent` (none: at the top level). Nothing for an empty list; a name
    /// without a template is warned about, naming the surface.
    void CreateBulletDecal(const Vector3& position, const Quaternion& rotation, Transform* parent) const;
    void CreateBulletImpactFX(const Vector3& position, const Quaternion& rotation, Transform* parent) const;
    void CreateChopFX(const Vector3& position, const Quaternion& rotation, Transform* parent) const;
    void CreateHitFX(const Vector3& position, const Quaternion& rotation, Transform* parent) const;

    static constexpr std::string_view kMissingDecal =
        "[({0}) SurfaceData] - A decal object was found null, please check the surface database for missing "
        "decals.";
    static constexpr std::string_view kMissingBulletImpactFX =
        "[({0}) SurfaceData] - A bullet impact FX object was found null, please check the surface database "
        "for "
        "missing effects.";
    static constexpr std::string_view kMissingChopFX =
        "[({0}) SurfaceData] - A chop FX object was found null, please check the surface database for "
        "missing "
        "effects.";
    static constexpr std::string_view kMissingHitFX =
        "[({0}) SurfaceData] - A hit FX object was found null, please check the surface database for missing "
        "effects.";
};

}  // namespace cw
