#pragma once
// Switches scene objects off when it first becomes active (objects built on for the editor
// or for another mode that the running game does not want).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class DisableAtStart : public Component {
public:
    std::vector<Handle<SceneObject>> m_Objects;

    void OnEnable() override;

private:
    bool m_Done = false;
};

}  // namespace cw
