#pragma once
// A terrain on a scene object: its data (height map, texture weights, trees) placed with its
// corner at the object's world position (rotation and scale are not applied). The terrain
// keeps a TerrainCollider on its object in step with the height map, so ray hits on the
// ground report that collider; Terrain::FromCollider gets back to the terrain.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/terrain/TerrainData.h"

namespace cw {

class Collider;
class Engine;
class TerrainCollider;

class Terrain : public Component {
public:
    Terrain();
    ~Terrain() override;

    /// The terrain's data (never null).
    TerrainData& Data() { return *m_data; }
    const TerrainData& Data() const { return *m_data; }
    const std::shared_ptr<TerrainData>& SharedData() const { return m_data; }
    /// Uses other data (null is ignored); the collider follows at once.
    void SetData(std::shared_ptr<TerrainData> data);

    /// World position of the terrain's corner (its object's position).
    Vector3 GetPosition() const;
    /// Ground height at the world point's x/z, in metres above the terrain's own y
    /// (points outside are clamped to the edge).
    float SampleHeight(const Vector3& worldPosition) const;
    /// World y of the ground at the world point's x/z.
    float SampleWorldHeight(const Vector3& worldPosition) const;
    /// Surface normal at the world point's x/z.
    Vector3 GetInterpolatedNormal(const Vector3& worldPosition) const;
    /// The world point as normalised terrain coordinates (x and z in 0..1 inside).
    Vector3 WorldToNormalized(const Vector3& worldPosition) const;
    /// The alpha-map cell under a world point; false when the point is off the terrain.
    bool WorldToAlphamapCell(const Vector3& worldPosition, int& x, int& y) const;
    /// The texture weights under a world point (empty off the terrain).
    std::vector<float> GetAlphamapAt(const Vector3& worldPosition) const;

    /// The height-field collider this terrain keeps (null before it wakes).
    TerrainCollider* GetCollider() const;
    /// Pushes height-map changes to the collider now (also done every physics step).
    void SyncCollider();

    /// The terrain a collider belongs to, when it is a terrain's collider; otherwise null.
    static Terrain* FromCollider(const cw::Collider* collider);
    /// The first active terrain in the current engine, or null.
    static Terrain* ActiveTerrain();
    /// Every enabled terrain on an active object, of every engine, in the order they were
    /// enabled; kept up to date as terrains are enabled, disabled and destroyed, so per-frame
    /// users need not search the scenes.
    static const std::vector<Terrain*>& EnabledTerrains();
    /// Changes whenever a terrain joins or leaves EnabledTerrains.
    static uint64_t EnabledTerrainsVersion();
    /// True when this terrain's object lives in `engine`.
    bool BelongsTo(const Engine& engine) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    std::shared_ptr<TerrainData> m_data;
    uint64_t m_syncedVersion = 0;
    bool m_awake = false;

    void LeaveRegistry();
};

}  // namespace cw
