#pragma once
// The light of a fire: it fades in and out over a short transition when the fire is lit or
// put out, and flickers with noise while lit.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Light;

class Firelight : public Component {
public:
    // Configured.
    float m_ToggleDuration = 0.5f;
    float m_LightIntensity = 1;
    float m_LightRange = 2;
    float m_IntensityNoise = 1;

    void Awake() override;
    void Update() override;
    /// Fades towards lit or dark; a toggle during a fade restarts it from where it is.
    void Toggle(bool lit);

    bool IsInTransition() const { return m_IsInTransition; }
    bool TargetState() const { return m_TargetState; }

private:
    Routine C_Transition(bool lit);

    Handle<Light> m_Light;
    bool m_IsInTransition = false;
    bool m_TargetState = false;
};

}  // namespace cw
