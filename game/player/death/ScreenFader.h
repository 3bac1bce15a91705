#pragma once
// Darkens the screen when the player dies and clears it on the respawn: the image's alpha
// moves towards its target by the fade speed per second, never past it.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Image;

class ScreenFader : public Component {
public:
    // Configured.
    Handle<Image> m_Image;
    /// Alpha per second.
    float m_FadeSpeed = 0.3f;

    void Start() override;
    void On_Death();
    void On_Respawn();

private:
    void FadeTo(float alpha);
    Routine C_Fade(float alpha);
};

}  // namespace cw
