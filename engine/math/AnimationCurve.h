#pragma once
// A curve of keyframes, evaluated by cubic Hermite interpolation between neighbouring keys
// and held constant before the first and after the last key. Keys added by (time, value)
// get automatic smooth tangents (Catmull-Rom style slopes) that are refreshed whenever keys
// change, so the curve passes smoothly through them; keys added as Keyframe keep their tangents.

#include <vector>

namespace cw {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Curve with these keys (sorted by time; later duplicates of a time are dropped).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Adds a key with its own tangents; returns its index, or -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    /// Adds a key with automatic smooth tangents; returns its index, or -1 when the time is taken.
    int AddKey(float time, float value);
    /// Removes the key at `index` (ignored when out of range).
    void RemoveKey(int index);
    /// Value at time t; 0 for an empty curve.
    float Evaluate(float t) const;
    /// The keys, sorted by time.
    const std::vector<Keyframe>& Keys() const { return m_keys; }
    int Length() const { return static_cast<int>(m_keys.size()); }

    /// Two keys holding `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// S-shaped ease from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// The engine's default curve: `value` over 0..1.
    static AnimationCurve Flat(float value = 1);

private:
    int Insert(const Keyframe& key, bool automatic);
    void RefreshAutomaticTangents();

    std::vector<Keyframe> m_keys;
    std::vector<bool> m_automatic;  // parallel to m_keys
};

}  // namespace cw
