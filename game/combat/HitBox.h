#pragma once
// A collider part of a living thing that takes hits for it: the hit is scaled by the part's
// multiplier and sent to the nearest hub above, and a hit that leaves the hub at exactly 0
// health pushes the part (the body of a fresh kill flies off the blow).

#include <string_view>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/EntityEventHandler.h"
#include "game/core/IDamageable.h"

namespace cw {

class Collider;
class Rigidbody;
class EntityEventHandler;

class HitBox : public Component, public IDamageable {
public:
    /// Logged (with the object as context) by a hit box without a hub; it has no placeholder.
    static constexpr std::string_view kNotUnderEntity =
        "[This HitBox is not under an entity, like a player, animal, etc, it has no purpose.";
    static constexpr std::string_view kHitLog = "testdamage";

    float m_DamageMultiplier = 1;

    cw::Collider* Collider() const { return m_Collider.Get(); }
    EntityEventHandler* ParentEntity() const { return m_ParentEntity.Get(); }

    /// Finds the hub upwards; without one it reports and disables itself.
    void Awake() override;
    void ReceiveDamage(const HealthEventData& data) override;

private:
    Handle<cw::Collider> m_Collider;
    Handle<cw::Rigidbody> m_Rigidbody;
    Handle<EntityEventHandler> m_ParentEntity;
};

}  // namespace cw
