#pragma once
// The animator companion of a held object: turns its draw and holster into the animation
// controller's "Draw" and "Holster" triggers and keeps the controller's speed parameters
// set. Each weapon kind derives its own companion that adds the weapon's parameters.

#include <string_view>

#include "engine/scene/Handle.h"
#include "game/core/PlayerBehaviour.h"

namespace cw {

class Animator;
class FPObject;

class FPAnimator : public PlayerBehaviour {
public:
    static constexpr std::string_view kDrawSpeed = "Draw Speed";
    static constexpr std::string_view kHolsterSpeed = "Holster Speed";
    static constexpr std::string_view kDraw = "Draw";
    static constexpr std::string_view kHolster = "Holster";

    Handle<Animator> m_Animator;
    float m_DrawSpeed = 1;
    float m_HolsterSpeed = 1;

    void Awake() override;

protected:
    /// Sets the speed parameters (the kinds add their own).
    virtual void ApplySpeeds();
    /// The kind's own wake-up: finding its weapon and listening to it.
    virtual void OnAwake() {}

    Animator* GetAnimator() const;
    FPObject* Object() const;

private:
    Handle<FPObject> m_Object;

    void On_Draw();
    void On_Holster();
    void OnStop_Sleep();
    void On_Respawn();
};

}  // namespace cw
