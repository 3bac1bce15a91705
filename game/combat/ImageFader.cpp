/*
 * Runs one fade at a time on an image: DoFadeCycle picks the target and replaces the running
 * routine, and C_FadeCycle does the timed work. The routine uses this object's members, so the
 * fader must outlive it.
 */
#include "game/combat/ImageFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

namespace cw {

void ImageFader::DoFadeCycle(Component& runner, float alpha) {
    if (!m_Image) {
        Log::Error(kNoImage);
        return;
    }
    // With the default minimum of 0.4, an alpha of 0.2 gives 0.4, and 1.5 gives 1.
    const float target = std::min(1.0f, std::max(std::fabs(alpha), m_MinAlpha));
    if (Component* previous = m_Runner.Get(); previous && m_FadeHandler) previous->StopRoutine(m_FadeHandler);
    m_Runner = Handle<Component>(&runner);
    m_FadeHandler = runner.StartRoutine(C_FadeCycle(target));
}

Routine ImageFader::C_FadeCycle(float target) {
    m_Fading = true;
    auto alpha = [this] { return m_Image ? m_Image->GetColor().a : 0.0f; };
    auto moveTowards = [this](float to, float factor) {
        Image* image = m_Image.Get();
        if (!image) return;
        Color goal = image->GetColor();
        goal.a = to;
        image->SetColor(Color::Lerp(image->GetColor(), goal, factor));
    };
    // Each step covers a share of the remaining gap, so the alpha nears its target ever more
    // slowly; the 0.01 margin ends the loop and the line after it sets the exact value.
    while (m_Image && std::fabs(alpha() - target) > 0.01f) {
        moveTowards(target, m_FadeInSpeed * Time::Delta());
        co_await NextFrame{};
    }
    if (Image* image = m_Image.Get()) image->SetAlpha(target);
    if (m_FadeOutPause > 0) co_await WaitForSeconds{m_FadeOutPause};
    while (m_Image && alpha() > 0.01f) {
        moveTowards(0, m_FadeOutSpeed * Time::Delta());
        co_await NextFrame{};
    }
    if (Image* image = m_Image.Get()) image->SetAlpha(0);
    m_Fading = false;
}

}  // namespace cw
