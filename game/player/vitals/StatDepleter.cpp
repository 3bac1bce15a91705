/*
 * Lowers a stat by elapsed time and, at 0, sends spaced damage attempts through the health
 * changer.
 */
#include "game/player/vitals/StatDepleter.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace cw {

void StatDepleter::Update(Value<float>& stat, Attempt<HealthEventData>& healthChanger) {
    stat.Set(Mathf::Clamp(stat.Get() - m_DepletionRate * Time::Delta(), 0.0f, 100.0f));
    const float now = Time::Now();
    // The clamp above makes the exact comparison with 0 work.
    if (stat.Get() == 0 && now - m_LastDamageTime > m_DamagePeriod) {
        m_LastDamageTime = now;
        healthChanger.Try(HealthEventData(-m_Damage));
    }
}

}  // namespace cw
