#pragma once
// Keeps a creature's loot container shut while it lives and opens it when it dies, so the
// body can be searched until it is destroyed.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/EntityBehaviour.h"
#include "game/stations/LootObject.h"

namespace cw {

class LootOnDeath : public EntityBehaviour {
public:
    /// The body's loot container (disabled until death).
    Handle<LootObject> m_LootContainer;

    LootObject* LootContainer() const { return m_LootContainer.Get(); }

    void Start() override;

private:
    void On_Death();
};

}  // namespace cw
