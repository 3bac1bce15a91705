#pragma once
// A check left in builds: logs a line when the Tab key is released (its text is as old as
// the check and names another key).

#include <string_view>

#include "engine/scene/Component.h"

namespace cw {

class testinput : public Component {
public:
    static constexpr std::string_view kReleasedText = "Space key was released.";

    void Update() override;
};

}  // namespace cw
