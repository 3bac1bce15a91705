#pragma once
// Destroys its object a set time after it starts: short-lived effects (chips, dust, decals)
// clean up after themselves without anyone holding on to them.

#include "engine/scene/Component.h"

namespace cw {

class TimedDestroy : public Component {
public:
    /// Seconds from Start until the object (with its children) is destroyed.
    float m_Lifetime = 1;

    void Start() override;
};

}  // namespace cw
