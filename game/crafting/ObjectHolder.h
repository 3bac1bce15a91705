#pragma once
// The recipe slots of one item category, under the category's name.

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

struct ObjectHolder {
    std::string m_Name;
    std::vector<Handle<SceneObject>> m_ObjectList;

    const std::string& Name() const { return m_Name; }
    const std::vector<Handle<SceneObject>>& ObjectList() const { return m_ObjectList; }
    /// Activates or deactivates every listed object.
    void ActivateObjects(bool active) const {
        for (const auto& object : m_ObjectList)
            if (SceneObject* o = object.Get()) o->SetActive(active);
    }
};

}  // namespace cw
