#pragma once
// The torch: a held light without attack. Drawing it lights the flame and fades the light
// and the burning sound in over m_LightDrawDuration; holstering fades them out. While no
// fade runs the light flickers around its intensity.

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/equipment/FPObject.h"

namespace cw {

class AudioSource;
class Light;
class ParticleSystem;

class FPTorch : public FPObject {
public:
    Handle<Light> m_Light;
    /// The flame effect (its children are played and stopped with it).
    Handle<ParticleSystem> m_MainSystem;
    float m_LightIntensity = 2;
    float m_LightRange = 10;
    /// Seconds of the light's and the sound's fades.
    float m_LightDrawDuration = 0.5f;
    float m_IntensityNoise = 1;
    /// The burning sound.
    Handle<AudioSource> m_AudioSource;
    /// The burning sound's volume while the torch is out.
    float m_Volume = 0.5f;

    bool IsInTransition() const { return m_IsInTransition; }

    void Start() override;
    void Update() override;

    void On_Draw(const SavableItemPtr& item) override;
    void On_Holster() override;

private:
    Routine C_ToggleTorch(bool on);

    bool m_IsInTransition = false;
};

}  // namespace cw
