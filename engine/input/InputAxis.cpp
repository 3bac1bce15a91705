/*
 * Computes an axis's raw and smoothed values each frame, smoothing only the key part so that feeds
 * act at once.
 */
#include "engine/input/InputAxis.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

void InputAxis::Update(float digital, float feed, float dt) {
    if (std::abs(feed) < m_settings.dead) feed = 0;
    if (m_settings.kind != AxisKind::Keys) {
        m_raw = digital * m_settings.sensitivity + feed;
        m_smoothed = m_raw;
        return;
    }
    dt = Mathf::Max(dt, 0.0f);
    if (digital != 0) {
        // With sensitivity 3, dt 0.1 and m_digital at 0.8, reversing to -1 gives -0.3 with snap
        // and 0.5 without.
        if (m_settings.snap && m_digital != 0 && Mathf::Sign(digital) != Mathf::Sign(m_digital))
            m_digital = 0;
        m_digital = Mathf::MoveTowards(m_digital, digital, m_settings.sensitivity * dt);
    } else {
        m_digital = Mathf::MoveTowards(m_digital, 0, m_settings.gravity * dt);
    }
    m_raw = Mathf::Clamp(digital + feed, -1.0f, 1.0f);
    m_smoothed = Mathf::Clamp(m_digital + feed, -1.0f, 1.0f);
}

void InputAxis::Reset() {
    m_digital = 0;
    m_raw = 0;
    m_smoothed = 0;
}

}  // namespace cw
