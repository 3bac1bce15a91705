#pragma once
// The creature debug overlay (F7): for the creature nearest the view, a panel with its world
// state, its goals with their priorities (the current one marked), its action queue, what its
// sight tracks and its navigation path; in the world, its view cone, a line to the target it
// tracks and its path.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class AIBrain;
class SceneObject;

class CreatureOverlay : public Component {
public:
    /// Shows the overlay from the start (screenshots, tests).
    void SetVisible(bool visible);
    bool Visible() const { return m_Visible; }

    void Awake() override;
    void Update() override;

    /// The creature the overlay shows, or null.
    AIBrain* Shown() const;
    /// The panel's lines for `brain`.
    static std::vector<std::string> Lines(const AIBrain& brain);

private:
    void ShowMarkers(const AIBrain* brain);
    SceneObject& Segment(size_t index);
    void PlaceSegment(SceneObject& segment, const Vector3& from, const Vector3& to, float width);

    bool m_Visible = false;
    Handle<AIBrain> m_Shown;
    Handle<SceneObject> m_Cone;
    std::vector<Handle<SceneObject>> m_Segments;  // the target line, then the path
};

}  // namespace cw
