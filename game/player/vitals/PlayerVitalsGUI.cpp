/*
 * Mirrors the player's vitals on screen. Start picks the hub, subscribes to its values and paints
 * them once; after that the change listeners repaint only what changed, while Update does nothing
 * but fade the damage flash. OnDestroy takes the listeners off again. Bars, texts and the other
 * widgets are optional, and an empty handle is skipped.
 */
#include "game/player/vitals/PlayerVitalsGUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

namespace {
// A bar and its number: the number rounds up so that a sliver of health never reads "0".
void Fill(const Handle<Image>& bar, const Handle<Text>& number, float value) {
    // The bar takes a fraction, so 87 fills 0.87 of it.
    if (Image* image = bar.Get()) image->SetFillAmount(value / 100);
    if (Text* text = number.Get()) {
        // 0.4 shows as 1, while the 0.001 allowance keeps float noise such as 87.0004 at 87
        // instead of 88. Non-finite values become 0 first, since converting them to int is
        // undefined.
        const float shown = std::isfinite(value) ? std::clamp(std::ceil(value - 0.001f), 0.0f, 100.0f) : 0.0f;
        text->SetText(std::to_string(static_cast<int>(shown)));
    }
}

using L = Value<float>::Listener;
}  // namespace

void PlayerVitalsGUI::Start() {
    if (!m_Player) m_Player = Handle<PlayerEventHandler>(GameController::LocalPlayer());
    PlayerEventHandler* player = m_Player.Get();
    if (!player) return;
    player->Health.AddChangeListener(L::Bind<&PlayerVitalsGUI::OnChanged_Health>(this));
    player->Stamina.AddChangeListener(L::Bind<&PlayerVitalsGUI::OnChanged_Stamina>(this));
    player->Thirst.AddChangeListener(L::Bind<&PlayerVitalsGUI::OnChanged_Thirst>(this));
    player->Hunger.AddChangeListener(L::Bind<&PlayerVitalsGUI::OnChanged_Hunger>(this));
    player->Defense.AddChangeListener(Value<int>::Listener::Bind<&PlayerVitalsGUI::OnChanged_Defense>(this));
    // Remembers the hub actually subscribed to, so OnDestroy unsubscribes from that one even if
    // m_Player is pointed elsewhere later.
    m_ListeningTo = m_Player;
    // The listeners report only later changes, so the current values are drawn here by hand.
    Fill(m_HealthBar, m_HealthValue, player->Health.Get());
    Fill(m_StaminaBar, m_StaminaValue, player->Stamina.Get());
    Fill(m_ThirstBar, m_ThirstValue, player->Thirst.Get());
    Fill(m_HungerBar, m_HungerValue, player->Hunger.Get());
    OnChanged_Defense();
    if (Image* flash = m_DamageFlash.Get()) flash->SetAlpha(0);
    if (SceneObject* warning = m_LowHealthWarning.Get())
        warning->SetActive(player->Health.Get() < m_LowHealth);
}

void PlayerVitalsGUI::OnDestroy() {
    // Empty when Start found no player; then there is nothing to remove.
    if (PlayerEventHandler* player = m_ListeningTo.Get()) {
        player->Health.RemoveChangeListener(L::Bind<&PlayerVitalsGUI::OnChanged_Health>(this));
        player->Stamina.RemoveChangeListener(L::Bind<&PlayerVitalsGUI::OnChanged_Stamina>(this));
        player->Thirst.RemoveChangeListener(L::Bind<&PlayerVitalsGUI::OnChanged_Thirst>(this));
        player->Hunger.RemoveChangeListener(L::Bind<&PlayerVitalsGUI::OnChanged_Hunger>(this));
        player->Defense.RemoveChangeListener(
            Value<int>::Listener::Bind<&PlayerVitalsGUI::OnChanged_Defense>(this));
    }
    m_ListeningTo.Reset();
}

void PlayerVitalsGUI::Update() {
    Image* flash = m_DamageFlash.Get();
    // Unscaled time lets the flash fade even while the game's time scale is 0. With the defaults
    // it takes 0.45 / 1.5 = 0.3 seconds.
    if (flash && flash->GetColor().a > 0)
        flash->SetAlpha(std::max(0.0f, flash->GetColor().a - m_FlashFade * Time::UnscaledDelta()));
}

void PlayerVitalsGUI::OnChanged_Health() {
    PlayerEventHandler* player = m_Player.Get();
    if (!player) return;
    Fill(m_HealthBar, m_HealthValue, player->Health.Get());
    // Only a drop flashes; healing just refills the bar. A further hit during the fade sets the
    // alpha back to its peak instead of adding to it.
    if (player->Health.Get() < player->Health.GetLastValue())
        if (Image* flash = m_DamageFlash.Get()) flash->SetAlpha(m_FlashAlpha);
    if (SceneObject* warning = m_LowHealthWarning.Get())
        warning->SetActive(player->Health.Get() < m_LowHealth);
}

void PlayerVitalsGUI::OnChanged_Stamina() {
    if (PlayerEventHandler* player = m_Player.Get())
        Fill(m_StaminaBar, m_StaminaValue, player->Stamina.Get());
}

void PlayerVitalsGUI::OnChanged_Thirst() {
    if (PlayerEventHandler* player = m_Player.Get()) Fill(m_ThirstBar, m_ThirstValue, player->Thirst.Get());
}

void PlayerVitalsGUI::OnChanged_Hunger() {
    if (PlayerEventHandler* player = m_Player.Get()) Fill(m_HungerBar, m_HungerValue, player->Hunger.Get());
}

void PlayerVitalsGUI::OnChanged_Defense() {
    PlayerEventHandler* player = m_Player.Get();
    if (Text* text = m_DefenseText.Get(); text && player)
        text->SetText(std::to_string(player->Defense.Get()) + "%");
}

}  // namespace cw
