/*
 * Stores keyframes sorted by time and evaluates the cubic between the two keys around a time. All
 * keys, including those from the constructor and the factories, enter through Insert, which keeps
 * times distinct and the list of automatic flags in step. Each insertion or removal recomputes the
 * automatic tangents, so Evaluate only reads.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace cw {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& k : keys) Insert(k, false);
}

int AnimationCurve::Insert(const Keyframe& key, bool automatic) {
    // Finds the first key not earlier than the new one; a key of equal time can only be there, so
    // one comparison detects a duplicate.
    const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (it != m_keys.end() && it->time == key.time) return -1;
    // Taken before the insertion, which invalidates the iterator; the flag must go to the same
    // index.
    const auto index = it - m_keys.begin();
    m_keys.insert(it, key);
    m_automatic.insert(m_automatic.begin() + index, automatic);
    RefreshAutomaticTangents();
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!std::isfinite(key.time)) return -1;
    return Insert(key, false);
}

int AnimationCurve::AddKey(float time, float value) {
    if (!std::isfinite(time)) return -1;
    // The zero tangents are placeholders that the refresh inside Insert overwrites.
    return Insert(Keyframe{time, value, 0, 0}, true);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    m_keys.erase(m_keys.begin() + index);
    m_automatic.erase(m_automatic.begin() + index);
    RefreshAutomaticTangents();
}

void AnimationCurve::RefreshAutomaticTangents() {
    const std::size_t n = m_keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!m_automatic[i]) continue;
        // A lone key stays flat. With keys (0,0), (1,1) and (3,2) the slopes are 1/1 = 1, 2/3 and
        // 1/2.
        float slope = 0;
        if (n >= 2) {
            // Slope through the neighbours; one-sided at the ends.
            const Keyframe& prev = m_keys[i > 0 ? i - 1 : i];
            const Keyframe& next = m_keys[i + 1 < n ? i + 1 : i];
            const float dt = next.time - prev.time;
            slope = dt != 0 ? (next.value - prev.value) / dt : 0;
        }
        m_keys[i].inTangent = m_keys[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float t) const {
    if (m_keys.empty()) return 0;
    // NaN fails both range checks below, and the search would then return the end iterator, which
    // must not be dereferenced.
    if (std::isnan(t)) return m_keys.front().value;
    if (t <= m_keys.front().time) return m_keys.front().value;
    if (t >= m_keys.back().time) return m_keys.back().value;
    // Here t lies strictly between the first and last key, so both this key and the one before it
    // exist. At an inner key's exact time the segment starting there is used.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    // An infinite tangent means a step: hold the left value until the next key.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // Positive because times are distinct. Tangents are slopes per unit of time, so they are
    // multiplied by dt to fit s, which runs from 0 to 1.
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Avoids a division by zero; the single key holds v0 everywhere.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    // Flat tangents leave only the value weights: from (0,0) to (1,1), t = 0.25 gives 0.15625.
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Flat(float value) {
    return Constant(0, 1, value);
}

}  // namespace cw
