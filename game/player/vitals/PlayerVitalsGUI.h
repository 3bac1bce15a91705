#pragma once
// The vitals on screen: four filled bars (health, stamina, thirst, hunger) with their
// values as numbers, following the hub's values, the defense number, a red flash on every loss of health and
// a warning while health is low.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Image;
class Text;
class SceneObject;
class PlayerEventHandler;

class PlayerVitalsGUI : public Component {
public:
    Handle<Image> m_HealthBar;
    Handle<Image> m_StaminaBar;
    Handle<Image> m_ThirstBar;
    Handle<Image> m_HungerBar;
    /// The values as whole numbers ("87") on the bars; any may be empty.
    Handle<Text> m_HealthValue;
    Handle<Text> m_StaminaValue;
    Handle<Text> m_ThirstValue;
    Handle<Text> m_HungerValue;
    Handle<Text> m_DefenseText;
    /// A full-screen image whose alpha flashes on damage.
    Handle<Image> m_DamageFlash;
    /// Shown while health is below m_LowHealth.
    Handle<SceneObject> m_LowHealthWarning;
    float m_LowHealth = 25;
    /// Peak alpha of the flash and how fast it fades per second.
    float m_FlashAlpha = 0.45f;
    float m_FlashFade = 1.5f;
    /// The player hub (empty: the local player).
    Handle<PlayerEventHandler> m_Player;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnChanged_Health();
    void OnChanged_Stamina();
    void OnChanged_Thirst();
    void OnChanged_Hunger();
    void OnChanged_Defense();

    Handle<PlayerEventHandler> m_ListeningTo;
};

}  // namespace cw
