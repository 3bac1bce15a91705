#pragma once
// Tells the camera's animation controller when the player runs (bool parameter "Run").

#include "engine/scene/Handle.h"
#include "game/core/PlayerBehaviour.h"

namespace cw {

class Animator;

class CameraAnimator : public PlayerBehaviour {
public:
    static constexpr std::string_view kRunParameter = "Run";

    Handle<Animator> m_Animator;

    void Start() override;

private:
    void OnStart_Run();
    void OnStop_Run();
};

}  // namespace cw
