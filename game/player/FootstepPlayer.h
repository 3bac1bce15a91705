#pragma once
// The player's footsteps: the distance walked on the ground, one footstep of the surface
// below at each step length, alternating a left and a right foot source; and the surface's
// jump and landing sounds.

#include <cstdint>
#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "game/core/ItemSelectionMethod.h"
#include "game/core/PlayerBehaviour.h"

namespace cw {

class AudioSource;
struct SurfaceData;

class FootstepPlayer : public PlayerBehaviour {
public:
    enum class FootType { Left = 0, Right = 1 };

    static constexpr std::string_view kNoSurfaceDatabase =
        "No surface database found! can't play any footsteps...";
    static constexpr std::string_view kLeftFootName = "Left Foot Footstep";
    static constexpr std::string_view kRightFootName = "Right Foot Footstep";

    // Configured.
    ItemSelectionMethod m_FootstepSelectionMethod = ItemSelectionMethod::Randomly;
    float m_LandSpeedThreeshold = 3;
    uint32_t m_Mask = Layers::kAll;
    Handle<AudioSource> m_AudioSource;
    float m_WalkStepLength = 1.7f;
    float m_RunStepLength = 2;
    float m_WalkVolumeFactor = 0.5f;
    float m_RunVolumeFactor = 1;

    void Start() override;
    void FixedUpdate() override;

    void PlayFootstep();
    float GetStepLength();
    float GetVolumeFactor();
    /// The surface within 1 unit below a point 0.1 above the player, or none.
    SurfaceData* GetDataFromBelow();

    FootType LastGroundedFoot() const { return m_LastFroundedFoot; }
    float AccumulatedDistance() const { return m_AccumulatedDistance; }
    AudioSource* LeftFootSource() const;
    AudioSource* RightFootSource() const;

private:
    void OnStart_PlayerJump();
    void On_PlayerLanded(float landingSpeed);

    Handle<AudioSource> m_LeftFootSource;
    Handle<AudioSource> m_RightFootSource;
    FootType m_LastFroundedFoot = FootType::Left;
    float m_AccumulatedDistance = 0;
};

}  // namespace cw
