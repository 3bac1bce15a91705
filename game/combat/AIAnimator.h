#pragma once
// A creature's flinch: every successful loss of health weights the hit layer by the size of
// the blow and triggers "Get Hit".

#include <string_view>

#include "engine/scene/Handle.h"
#include "game/core/EntityBehaviour.h"

namespace cw {

class Animator;
struct HealthEventData;

class AIAnimator : public EntityBehaviour {
public:
    static constexpr std::string_view kGetHitTrigger = "Get Hit";
    static constexpr int kHitLayer = 1;

    void Start() override;

private:
    void OnSucceded_ChangeHealth(const HealthEventData& data);

    Handle<Animator> m_Animator;
};

}  // namespace cw
