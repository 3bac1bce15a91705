#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
// World values are worked out from the parents on demand.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

class SceneObject;

class Transform {
public:
    /// Hears when the world pose of the transform it watches may have changed: its own pose
    /// or scale, a parent's, its parent, or its object's layer. Called during the change, so
    /// it should only take note (physics puts the collider on its list of colliders to sync).
    class Watcher {
    public:
        virtual void OnTransformChanged() = 0;

    protected:
        ~Watcher() = default;
    };

    explicit Transform(SceneObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The scene object this transform belongs to.
    SceneObject& GameObject() const { return *m_owner; }

    // --- local pose ---
    const Vector3& LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p) {
        m_localPosition = p;
        Changed();
    }
    const Quaternion& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        m_localRotation = q;
        Changed();
    }
    const Vector3& LocalScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s) {
        m_localScale = s;
        Changed();
    }
    /// Local rotation as Euler angles in degrees.
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) {
        m_localRotation = Quaternion::Euler(e);
        Changed();
    }

    // --- world pose ---
    /// World position.
    Vector3 Position() const;
    /// Moves the object so that its world position is `p`.
    void SetPosition(const Vector3& p);
    /// World rotation.
    Quaternion Rotation() const;
    /// Turns the object so that its world rotation is `q`.
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, ignoring shear.
    Vector3 LossyScale() const;
    /// Sets world position and rotation at once.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    /// Local-to-world matrix.
    Matrix4x4 LocalToWorldMatrix() const;
    /// World-to-local matrix.
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    /// A point from local to world space (position, rotation and scale).
    Vector3 TransformPoint(const Vector3& p) const;
    /// A point from world to local space.
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// A direction from local to world space (rotation only).
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Rotation().Inverse() * d; }
    /// A vector from local to world space (rotation and scale).
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    /// Moves by `delta` in world space (or in local axes when `local`).
    void Translate(const Vector3& delta, bool local = false);
    /// Turns by Euler angles in local axes (or world axes when `!local`).
    void Rotate(const Vector3& eulerDegrees, bool local = true);
    /// Turns so that forward points at `target`.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::Up());

    // --- hierarchy ---
    Transform* Parent() const { return m_parent; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// The top of this hierarchy.
    Transform& Root();
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return m_children; }
    /// Position among the parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A direct child named `name`, or null.
    Transform* Find(std::string_view name) const;
    /// A direct child named `name` first, otherwise depth-first through the children in order.
    Transform* FindDescendant(std::string_view name) const;
    /// True when this is `other` or below it.
    bool IsChildOf(const Transform& other) const;

    /// Bumped by every pose or parent change of any transform; lets physics skip
    /// re-reading poses when nothing has moved.
    static uint64_t ChangeCount() { return s_changeCount; }

    /// Starts telling `w` about changes of this transform (and of its parents); a watcher is
    /// added once and must be removed before it goes away.
    void AddWatcher(Watcher& w);
    void RemoveWatcher(Watcher& w);
    /// Tells this transform's own watchers (not those below) that something about it changed.
    void NotifyOwnWatchers() const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;

    // Only subtrees that hold watchers are walked, so a change of a transform with none
    // at or below it (a bone, a decoration) costs one test.
    void Changed() {
        ++s_changeCount;
        if (m_watchedBelow) NotifyWatchers();
    }
    void NotifyWatchers();
    void MarkWatchedUpwards();

    SceneObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::vector<Watcher*> m_watchers;
    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    Vector3 m_localScale{1, 1, 1};
    // Set on every transform that has watchers or a child with the flag set; cleared lazily
    // by a walk that finds none below any more.
    bool m_watchedBelow = false;
    inline static uint64_t s_changeCount = 0;
};

}  // namespace cw
