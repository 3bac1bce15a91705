#pragma once
// A creature's hunger (a plain object its settings hold; a creature's health lives on its
// hub and belongs to the health vitals, a different type). It becomes hungry once
// `m_HungerRegenerationTime` seconds pass without a meal; only eating clears it.

namespace cw {

class AIBrain;

class AIEntityVitals {
public:
    /// Authored: seconds from a meal until hungry again.
    float m_HungerRegenerationTime = 0;

    /// Becomes hungry when the time is up, and writes "Is Hungry" into the world state.
    void Update(AIBrain& brain);

    float LastTimeFed() const { return m_LastTimeFed; }
    void SetLastTimeFed(float time) { m_LastTimeFed = time; }
    bool IsHungry() const { return m_IsHungry; }
    void SetIsHungry(bool hungry) { m_IsHungry = hungry; }

private:
    float m_LastTimeFed = 0;
    bool m_IsHungry = false;
};

}  // namespace cw
