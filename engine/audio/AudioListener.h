#pragma once
// The ear: the audio system hears from the position and rotation of the most recently
// enabled listener that is still enabled and active. Without one, it hears from the origin.

#include "engine/scene/Component.h"

namespace cw {

class AudioListener : public Component {
public:
    /// The listener in charge, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cw
