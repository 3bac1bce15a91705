#include "content/ai/DamageFeedbackParts.h"

#include "content/ui/WidgetParts.h"
#include "engine/creatureai/CombatText.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/DamageAISystem.h"
#include "game/combat/DamageGUI.h"
#include "game/combat/HitBox.h"
#include "game/player/surfaces/SurfaceIdentity.h"

namespace cw {

void AddDamageFeedback(SceneObject& hud) {
    using namespace widgets;
    SceneObject& feedback = Child(hud, "Damage Feedback");
    Place(feedback, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    DamageGUI& gui = feedback.AddComponent<DamageGUI>();

    SceneObject& blood = Child(feedback, "Blood Screen");
    Place(blood, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    gui.m_BloodScreenFader.m_Image = Handle<Image>(&Paint(blood, {0.55f, 0, 0, 0}));
    gui.m_BloodScreenFader.m_FadeOutPause = 0.3f;
    gui.m_BloodScreenFader.m_FadeOutSpeed = 2.0f;

    // A bar pointing outwards from the centre towards the blow, with a bright tip.
    SceneObject& arrow = Child(feedback, "Hit Indicator");
    Place(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {18, 56}, {0, 0});
    gui.m_IndicatorFader.m_Image = Handle<Image>(&Paint(arrow, {0.9f, 0.1f, 0.05f, 0}));
    gui.m_IndicatorFader.m_MinAlpha = 0.4f;
    gui.m_IndicatorFader.m_FadeOutSpeed = 2.0f;  // the arrow is read at a glance, then gone
    gui.m_IndicatorRT = Handle<RectTransform>(arrow.GetComponent<RectTransform>());

    SceneObject& numbers = Child(hud, "Combat Text");
    Place(numbers, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    numbers.AddComponent<CombatTextDisplay>();
}

void AddPlayerCombat(SceneObject& player, Camera& view) {
    // The body's own capsule (the character controller) takes the hits: an arrow's ray sees
    // no trigger volume, and a second solid capsule would collide with the body itself.
    player.AddComponent<HitBox>();
    player.AddComponent<SurfaceIdentity>().m_Texture = kFleshTexture;
    DamageAISystem& blows = player.AddComponent<DamageAISystem>();
    blows.m_PlayerType = DamageAISystem::PlayerType::FirstPerson;
    blows.PlayerCamera = &view;
}

}  // namespace cw
