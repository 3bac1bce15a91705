#pragma once
// The base of actions that walk between points: the positions of tagged waypoint objects,
// or points generated around the creature when it starts. It walks (or runs, when urgent)
// to the current point and is done on arrival.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/ai/Action.h"

namespace cw {

class PointBased : public Action {
public:
    /// Spacing of generated points.
    static constexpr float kGeneratedPointSpacing = 5;
    /// Logged when predefined points were asked for and no object carries the tag.
    static std::string NoWaypointsError(std::string_view tag);

    bool m_IsUrgent = false;
    ET::PointOrder m_PointSequence = ET::PointOrder::Sequenced;
    bool m_UsePredefinedPoints = false;
    std::string m_PointTag;
    int m_PointAmount = 0;
    int m_PointMaxRadius = 0;

    void OnStart(AIBrain& brain) override;
    void OnUpdate(AIBrain& brain) override;
    bool CanActivate(AIBrain& brain) override { return !m_PointPositions.empty(); }
    void Activate(AIBrain& brain) override;
    void OnDeactivation(AIBrain& brain) override;
    bool IsDone(AIBrain& brain) override;

    /// The next point: random (but another one) or the following one; with fewer than two
    /// points the index stays.
    virtual void ChangePatrolPoint();

    const std::vector<Vector3>& PointPositions() const { return m_PointPositions; }
    int CurrentIndex() const { return m_CurrentIndex; }
    /// Replaces the points (the level, a test).
    void SetPointPositions(std::vector<Vector3> points) { m_PointPositions = std::move(points); }

protected:
    using Action::Action;

    int m_CurrentIndex = 0;
    std::vector<Vector3> m_PointPositions;
};

}  // namespace cw
