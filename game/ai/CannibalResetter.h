#pragma once
// A fixed set of cannibals under one container, thrown away and made again at start-up and
// whenever O is pressed: one clone of the template at each point, in order.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class SceneObject;

class CannibalResetter : public Component {
public:
    std::string m_CannibalTemplate;
    std::vector<Handle<SceneObject>> m_SpawnPoints;
    /// The object the cannibals are made under.
    Handle<SceneObject> m_Container;

    void Start() override;
    void Update() override;
    void ResetCannibals();
};

}  // namespace cw
