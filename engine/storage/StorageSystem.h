#pragma once
// Brings the current store's buffered writes to disk once per frame, after every
// component has had its say (LateUpdate included), and once more on quit.

#include "engine/scene/EngineSystem.h"

namespace cw {

class StorageSystem final : public EngineSystem {
public:
    /// Commits the current store (nothing is written when nothing changed).
    void EndFrame() override;
    /// Commits what the components' OnApplicationQuit wrote.
    void OnQuit() override;
    /// Commits at once when the focus is lost: a backgrounded app may be killed before the
    /// frame ends.
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace cw
