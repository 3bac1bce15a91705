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
};

}  // namespace cw
