#pragma once
// Fades an image in to a target alpha, holds it, and fades it out again, as a timed routine
// on a component that lends its life to it. A new cycle stops the running one and starts
// from the alpha the image has.

#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace cw {

class Component;
class Image;

class ImageFader {
public:
    static constexpr std::string_view kNoImage = "[ImageFader] - The image to fade is not assigned!";

    Handle<Image> m_Image;
    float m_MinAlpha = 0.4f;
    float m_FadeInSpeed = 25;
    float m_FadeOutSpeed = 0.3f;
    /// Seconds at full alpha before the fade out.
    float m_FadeOutPause = 0.5f;

    bool Fading() const { return m_Fading; }

    /// Starts a cycle towards |alpha| (at least m_MinAlpha, at most 1) on `runner`.
    void DoFadeCycle(Component& runner, float alpha);

private:
    Routine C_FadeCycle(float target);

    bool m_Fading = false;
    Handle<Component> m_Runner;
    RoutineId m_FadeHandler = 0;
};

}  // namespace cw
