#pragma once
// The ear: the audio system hears from the position and rotation of the most recently
// enabled listener that is still enabled and active. Without one, it hears from the origin.

#include "engine/scene/Component.h"

namespace cw {

class AudioListener : public Component {
public:
    /// The listener in charge, or null.
    static AudioListener* Current();

    /// Takes charge as the newest listener.
    void OnEnable() override;
    /// Hands the ear back to the listener enabled before it.
    void OnDisable() override;
};

}  // namespace cw
