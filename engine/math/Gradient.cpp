/*
 * Evaluates colour ramps by blending linearly between neighbouring keys. Each change to a key list
 * sorts it again by time, and Evaluate relies on that order when Sample scans for the segment
 * around t. Colour and alpha come from separate lists and are joined last, so the alpha inside a
 * colour key has no effect.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace cw {

namespace {

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    // Stability keeps keys of equal time in insertion order, so two keys at 0.5 make a hard step:
    // the first holds up to 0.5, the second from just after it.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Blends the keys around t; `get` reads the blended quantity of a key.
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Get get, Mix mix) {
    // Needs at least one key; Evaluate checks for that.
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        // Keys at 0.2 and 0.6 with t = 0.3 give a blend factor of 0.25.
        return mix(get(a), get(b), span > 0 ? (t - a.time) / span : 1.0f);
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    m_colorKeys = std::move(colorKeys);
    m_alphaKeys = std::move(alphaKeys);
    SortByTime(m_colorKeys);
    SortByTime(m_alphaKeys);
}

void Gradient::AddColorKey(const Color& color, float time) {
    m_colorKeys.push_back({color, time});
    SortByTime(m_colorKeys);
}

void Gradient::AddAlphaKey(float alpha, float time) {
    m_alphaKeys.push_back({alpha, time});
    SortByTime(m_alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    // NaN would fail both end tests and be blended as the factor.
    if (t != t) t = 0;  // NaN
    Color c = Color::White();
    if (!m_colorKeys.empty()) {
        c = Sample<GradientColorKey, Color>(
            m_colorKeys, t, [](const GradientColorKey& k) { return k.color; },
            [](const Color& a, const Color& b, float f) { return Color::Lerp(a, b, f); });
    }
    c.a = 1;
    if (!m_alphaKeys.empty()) {
        c.a = Sample<GradientAlphaKey, float>(
            m_alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float f) { return Mathf::Lerp(a, b, f); });
    }
    return c;
}

Gradient Gradient::Between(const Color& from, const Color& to) {
    return Gradient({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}});
}

}  // namespace cw
