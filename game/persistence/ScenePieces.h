#pragma once
// How the scene save reaches the placed pieces without knowing how they are built: the
// kind name a child of the buildings parent carries, and the recreation of a piece of a
// kind at a position and rotation (as the last child of the buildings parent, writing no
// save). The level wires it to its placement system.

#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

class SceneObject;

class ScenePieces {
public:
    virtual ~ScenePieces() = default;
    /// The kind name of the piece `child` is; false when it carries no piece.
    virtual bool KindOf(const SceneObject& child, std::string& kind) const = 0;
    /// True when a template of this kind exists.
    virtual bool HasTemplate(std::string_view kind) const = 0;
    /// A new piece of `kind` at `position` and `rotation`; null when it cannot be made.
    virtual SceneObject* Place(std::string_view kind, const Vector3& position,
                               const Quaternion& rotation) = 0;
};

}  // namespace cw
