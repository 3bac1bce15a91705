/*
 * Answers two questions about a surface entry: whether a texture belongs to it, and which of its
 * sound banks serves an event.
 */
#include "game/player/surfaces/SurfaceData.h"

#include <algorithm>

namespace cw {

bool SurfaceData::HasTexture(const std::string& texture) const {
    return std::find(m_Textures.begin(), m_Textures.end(), texture) != m_Textures.end();
}

// The pointer leads into this entry, so it is valid only as long as the entry lives.
SoundPlayer* SurfaceData::GetSoundBank(SoundType type) {
    switch (type) {
        case SoundType::Footstep:
            return &m_FootstepSounds;
        case SoundType::BulletImpact:
            return &m_BulletImpactSounds;
        case SoundType::Chop:
            return &m_ChopSounds;
        case SoundType::Hit:
            return &m_HitSounds;
        case SoundType::Jump:
            return &m_JumpSounds;
        case SoundType::Land:
            return &m_LandSounds;
        case SoundType::SpearPenetration:
            return &m_SpearPenetrationSounds;
        case SoundType::ArrowPenetration:
            return &m_ArrowPenetrationSounds;
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

}  // namespace cw
