/*
 * Relays a held object's draw and holster messages to the animation controller as triggers. Awake
 * looks up the object, lets the derived kind hook itself up in OnAwake, subscribes, then calls the
 * virtual ApplySpeeds so that derived parameters are set too. The speeds are set again on a draw,
 * and after sleep or respawn.
 */
#include "game/equipment/FPAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/equipment/FPObject.h"

namespace cw {

void FPAnimator::Awake() {
    m_Object = Handle<FPObject>(GameObject().GetComponent<FPObject>());
    OnAwake();
    if (FPObject* object = m_Object.Get()) {
        object->Draw.AddListener(Message<>::Listener::Bind<&FPAnimator::On_Draw>(this));
        object->Holster.AddListener(Message<>::Listener::Bind<&FPAnimator::On_Holster>(this));
    }
    if (PlayerEventHandler* player = Player()) {
        player->Sleep.AddStopListener(Activity::Listener::Bind<&FPAnimator::OnStop_Sleep>(this));
        player->Respawn.AddListener(Message<>::Listener::Bind<&FPAnimator::On_Respawn>(this));
    }
    ApplySpeeds();
}

Animator* FPAnimator::GetAnimator() const {
    return m_Animator.Get();
}

FPObject* FPAnimator::Object() const {
    return m_Object.Get();
}

void FPAnimator::ApplySpeeds() {
    if (Animator* animator = GetAnimator()) {
        animator->SetFloat(kDrawSpeed, m_DrawSpeed);
        animator->SetFloat(kHolsterSpeed, m_HolsterSpeed);
    }
}

void FPAnimator::On_Draw() {
    ApplySpeeds();
    // A trigger no state took (the holster of an object put away before its animator ran)
    // must not play after this draw.
    if (Animator* animator = GetAnimator()) {
        animator->ResetTrigger(kHolster);
        animator->SetTrigger(kDraw);
    }
}

void FPAnimator::On_Holster() {
    if (Animator* animator = GetAnimator()) {
        // A draw still waiting would play after the object is put away, so this clears it, just as
        // On_Draw clears a waiting holster.
        animator->ResetTrigger(kDraw);
        animator->SetTrigger(kHolster);
    }
}

void FPAnimator::OnStop_Sleep() {
    // A disabled object can be skipped here, because On_Draw sets the speeds when it is next taken
    // out.
    if (FPObject* object = Object(); object && object->IsEnabled()) ApplySpeeds();
}

void FPAnimator::On_Respawn() {
    if (FPObject* object = Object(); object && object->IsEnabled()) ApplySpeeds();
}

}  // namespace cw
