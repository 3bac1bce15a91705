#pragma once
// What ends a placed piece: when its health reaches 0 its hub's Death is sent once, then the
// piece's scene object is destroyed (at the end of the frame, so listeners still see it).

#include "game/core/EntityBehaviour.h"

namespace cw {

class PieceDeath : public EntityBehaviour {
public:
    bool IsDead() const { return m_Dead; }

    void Awake() override;

    void OnChanged_Health();

private:
    bool m_Dead = false;
};

}  // namespace cw
