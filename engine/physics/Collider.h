#pragma once
// Base of every collider: a shape on a scene object that follows the object's transform.
// An enabled collider on an active object is part of the current engine's physics world;
// its object's layer decides what it collides with and which queries see it.
// Subclasses describe the shape; derived components that override OnEnable/OnDisable
// must call the Collider versions.

#include <memory>
#include <string_view>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace cw {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderBody;
}

class Collider : public Component {
public:
    /// Logged (once per engine, with the object's name) when a collider is enabled in an
    /// engine without a PhysicsWorld: it then collides with nothing.
    static constexpr std::string_view kNoPhysicsWorldError =
        "[Collider] - A collider was enabled but the engine has no physics world: colliders, triggers and "
        "rigid bodies do nothing until a PhysicsWorld system is added.";

    Collider();
    ~Collider() override;

    /// True for a trigger volume: it reports overlaps and blocks nothing.
    bool IsTrigger() const { return m_isTrigger; }
    /// Makes the collider a trigger volume or a solid one.
    void SetTrigger(bool trigger);

    /// How much the surface grips (Bullet's friction; two touching colliders multiply theirs).
    float Friction() const { return m_friction; }
    /// Sets the friction (at least 0); 0.5 by default.
    void SetFriction(float friction);

    /// The rigid body on this collider's object, or null.
    Rigidbody* AttachedRigidbody() const;
    /// World-space bounding box (a point at the object when the collider is not in a world).
    Bounds GetBounds() const;
    /// True while the collider is part of a physics world.
    bool IsInWorld() const { return m_world != nullptr; }

    /// Static obstacles are baked into navigation meshes.
    bool IsNavigationObstacle() const { return m_navigationObstacle; }
    /// Marks the collider as a static navigation obstacle (navigation rebuilds on change).
    void SetNavigationObstacle(bool obstacle);

    void OnEnable() override;
    void OnDisable() override;

    /// Engine internals: the Bullet objects of this collider (null when not in a world).
    detail::ColliderBody* Body() const { return m_body.get(); }

protected:
    /// Builds the Bullet shape for the current settings at the given world scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const = 0;
    /// Centre of the shape in the object's local space (scaled by the object's scale).
    virtual Vector3 ShapeCenter() const { return {}; }
    /// False for shapes that stay upright whatever the object's rotation (the mover).
    virtual bool FollowsRotation() const { return true; }
    /// True for shapes a dynamic rigid body cannot use (triangle meshes, height fields).
    virtual bool IsConcave() const { return false; }
    /// Rebuilds the shape after a change of the subclass's settings.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class CharacterController;

    PhysicsWorld* m_world = nullptr;
    std::unique_ptr<detail::ColliderBody> m_body;
    bool m_isTrigger = false;
    bool m_navigationObstacle = false;
    float m_friction = 0.5f;
};

}  // namespace cw
