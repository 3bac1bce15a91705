#pragma once
// Makes sure the first-run key "onit" exists (0 when missing) when it first becomes active.

#include "engine/scene/Component.h"

namespace cw {

class GameInitialisation : public Component {
public:
    static constexpr const char* kFirstRunKey = "onit";

    void OnEnable() override;

private:
    bool m_Done = false;
};

}  // namespace cw
