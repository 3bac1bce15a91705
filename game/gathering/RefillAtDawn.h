#pragma once
// Tops a loot container up to its starting items every time the day begins (the clock's
// state turning to Day at dawn, asleep or awake): the level's well has water again each
// morning. Whatever else the player left in it stays, and nothing is made twice.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class LootObject;

class RefillAtDawn : public Component {
public:
    // Configured: the container to refill; the LootObject on this object when empty.
    Handle<LootObject> m_Container;

    void Start() override;
    void OnDestroy() override;
    void OnChanged_TimeOfDay_State();

    /// Dawns seen since the start, and the pieces the last one added.
    int32_t Dawns() const { return m_Dawns; }
    int32_t LastAdded() const { return m_LastAdded; }

private:
    bool m_Listening = false;
    int32_t m_Dawns = 0;
    int32_t m_LastAdded = 0;
};

}  // namespace cw
