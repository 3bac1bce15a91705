#pragma once
// The move from the menu into the game: analytics start when the component first becomes
// active, and `start` (bound to a menu control) loads the game scene.

#include <string>

#include "engine/scene/Component.h"

namespace cw {

class neue_lv : public Component {
public:
    static constexpr const char* kGameScene = "survival1game";

    std::string m_SceneName = kGameScene;

    void OnEnable() override;
    void start();

private:
    bool m_Initialized = false;
};

}  // namespace cw
