/*
 * Answers for one surface which textures belong to it, which sound an event makes and which effect
 * an impact leaves. Both PlaySound overloads go through GetSoundBank, and the four Create methods
 * share CloneOneOf, differing only in the template list and warning text they hand over. Templates
 * are held by name and looked up in the engine at the moment of the impact.
 */
#include "game/player/surfaces/SurfaceData.h"

#include <algorithm>

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace cw {

bool SurfaceData::HasTexture(const std::string& texture) const {
    return std::find(m_Textures.begin(), m_Textures.end(), texture) != m_Textures.end();
}

// The pointer leads into this entry, so it is valid only as long as the entry is. A number cast to
// SoundType outside the listed values falls past the switch to null, which PlaySound takes as
// silence.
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
    return nullptr;
}

void SurfaceData::PlaySound(ItemSelectionMethod selectionMethod, SoundType type, float volumeFactor,
                            AudioSource* source) {
    if (SoundPlayer* bank = GetSoundBank(type)) bank->Play(selectionMethod, source, volumeFactor);
}

void SurfaceData::PlaySound(ItemSelectionMethod selectionMethod, SoundType type, float volumeFactor,
                            const Vector3& position) {
    if (SoundPlayer* bank = GetSoundBank(type)) bank->PlayAtPosition(selectionMethod, position, volumeFactor);
}

namespace {

// `missing` is a format text whose {0} receives `surface`.
void CloneOneOf(const std::vector<std::string>& templates, std::string_view missing,
                const std::string& surface, const Vector3& position, const Quaternion& rotation,
                Transform* parent) {
    // Must come before the draw, since an empty list has no element to index.
    if (templates.empty()) return;
    // Relies on the upper bound being exclusive: three templates must draw 0, 1 or 2.
    const std::string& name =
        templates[static_cast<size_t>(Random::Range(0, static_cast<int>(templates.size())))];
    Engine* engine = Engine::CurrentOrNull();
    // The tests run left to right, so the engine is asked about a template only when there is an
    // engine and a name. Failing any of them gives the same warning.
    if (!engine || name.empty() || !engine->HasTemplate(name)) {
        Log::Warning(FormatText(missing, {surface}));
        return;
    }
    SceneObject* effect = engine->Instantiate(name, position, rotation);
    if (effect && parent) effect->GetTransform().SetParent(parent, true);
}

}  // namespace

void SurfaceData::CreateBulletDecal(const Vector3& position, const Quaternion& rotation,
                                    Transform* parent) const {
    CloneOneOf(m_BulletDecals, kMissingDecal, m_Name, position, rotation, parent);
}

void SurfaceData::CreateBulletImpactFX(const Vector3& position, const Quaternion& rotation,
                                       Transform* parent) const {
    CloneOneOf(m_BulletImpactFX, kMissingBulletImpactFX, m_Name, position, rotation, parent);
}

void SurfaceData::CreateChopFX(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    CloneOneOf(m_ChopFX, kMissingChopFX, m_Name, position, rotation, parent);
}

void SurfaceData::CreateHitFX(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    CloneOneOf(m_HitFX, kMissingHitFX, m_Name, position, rotation, parent);
}

}  // namespace cw
