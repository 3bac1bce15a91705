#pragma once
// The light of a fire: fades in or out over a short time when the fire is lit or put out,
// and flickers by noise while it burns. It drives the light on its own object.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Light;

class Firelight : public Component {
public:
    /// Fades the light towards lit (full intensity and range) or dark over m_ToggleDuration.
    void Toggle(bool lit);

    bool IsLit() const { return m_TargetState; }
    bool IsInTransition() const { return m_IsInTransition; }

    void Awake() override;
    void Update() override;

    // Configured.
    float m_ToggleDuration = 0.5f;
    float m_LightIntensity = 1;
    float m_LightRange = 2;
    float m_IntensityNoise = 1;

private:
    Routine C_Transition(bool lit);

    Handle<cw::Light> m_Light;
    bool m_IsInTransition = false;
    bool m_TargetState = false;
};

}  // namespace cw
