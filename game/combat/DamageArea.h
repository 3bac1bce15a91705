#pragma once
// A volume that burns whoever stands in it (round a station's fire): while Active, every
// physics step costs each hub inside a random share of m_DamagePerSecond.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace cw {

class Collider;

class DamageArea : public Component {
public:
    /// Loss per second, drawn between the two ends each step.
    Vector2 m_DamagePerSecond{3, 5};

    bool Active() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }

    void OnTriggerStay(Collider& other) override;

private:
    bool m_Active = false;
};

}  // namespace cw
