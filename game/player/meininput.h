#pragma once
// The requests of the two on-screen inventory buttons: `invopen` asks to open the
// inventory (1), `invclose` to close it (2); 0 is no request. The input handler reads and
// clears the request every frame.

#include "engine/scene/Component.h"

namespace cw {

class meininput : public Component {
public:
    int opens = 0;

    /// The on-screen open button.
    void invopen() { opens = 1; }
    /// The on-screen close button.
    void invclose() { opens = 2; }
};

}  // namespace cw
