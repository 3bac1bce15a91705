/*
 * Listens to the local player's Death and Respawn and fades an image towards opaque or clear, one
 * step per frame.
 */
#include "game/player/death/ScreenFader.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"

namespace cw {

namespace {
constexpr const char* kFadeRoutine = "C_Fade";
}

void ScreenFader::Start() {
    PlayerEventHandler* player = GameController::LocalPlayer();
    if (!player) return;
    player->Death.AddListener(Message<>::Listener::Bind<&ScreenFader::On_Death>(this));
    player->Respawn.AddListener(Message<>::Listener::Bind<&ScreenFader::On_Respawn>(this));
}

void ScreenFader::On_Death() {
    FadeTo(1);
}

void ScreenFader::On_Respawn() {
    FadeTo(0);
}

void ScreenFader::FadeTo(float alpha) {
    // Stopped first, so two fades never pull the alpha in opposite directions; the new one goes on
    // from the current alpha.
    StopRoutine(kFadeRoutine);
    StartRoutine(C_Fade(alpha), kFadeRoutine);
}

Routine ScreenFader::C_Fade(float alpha) {
    while (Image* image = m_Image.Get()) {
        Color color = image->GetColor();
        // Exact comparison works because MoveTowards lands on the target. From 0 to 1 at 0.3 takes
        // about 3.3 seconds.
        if (color.a == alpha) break;
        color.a = Mathf::MoveTowards(color.a, alpha, m_FadeSpeed * Time::Delta());
        image->SetColor(color);
        co_await NextFrame{};
    }
}

}  // namespace cw
