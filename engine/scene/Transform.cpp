/*
 * Stores only local poses and works out world values by recursing through the parents, so nothing
 * cached can go stale when a parent moves. World setters convert their argument into the parent's
 * space and store that. Pose and parent changes go through Changed, which bumps the global counter
 * and walks down to the watchers. SetParent also keeps the child lists, scene roots, scene
 * ownership and active state in agreement.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace cw {

Vector3 Transform::Position() const {
    return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(p) : p;
    Changed();
}

Quaternion Transform::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    m_localRotation = m_parent ? m_parent->Rotation().Inverse() * q : q;
    Changed();
}

// Multiplies axis by axis and leaves rotation out: a parent scale of (2,1,1) and a local one of
// (3,1,1) give (6,1,1) even when the child is turned.
Vector3 Transform::LossyScale() const {
    if (!m_parent) return m_localScale;
    return Vector3::Scale(m_parent->LossyScale(), m_localScale);
}

// Watchers are told twice, once per setter.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    return m_parent ? m_parent->LocalToWorldMatrix() * local : local;
}

// Scale, then rotate, then move, then hand the result to the parent. With position (10,0,0), scale
// 2 and no rotation or parent, (3,0,0) becomes (16,0,0).
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 v = m_localRotation * Vector3::Scale(m_localScale, p) + m_localPosition;
    return m_parent ? m_parent->TransformPoint(v) : v;
}

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN, so a flattened object still gets
// finite local values.
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

// Undoes TransformPoint in reverse: the outermost parent first, then position, rotation and scale,
// so (16,0,0) in the example there returns to (3,0,0).
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 local = m_parent ? m_parent->InverseTransformPoint(p) : p;
    return SafeDivide(m_localRotation.Inverse() * (local - m_localPosition), m_localScale);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 r = m_localRotation * Vector3::Scale(m_localScale, v);
    return m_parent ? m_parent->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 local = m_parent ? m_parent->InverseTransformVector(v) : v;
    return SafeDivide(m_localRotation.Inverse() * local, m_localScale);
}

void Transform::Translate(const Vector3& delta, bool local) {
    SetPosition(Position() + (local ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool local) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, in the other
    // branch, about the world axes.
    if (local) {
        m_localRotation = m_localRotation * q;
        Changed();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (Transform* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // The world pose must be read while the old parent is still linked.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    Scene& scene = m_owner->GetScene();
    if (m_parent)
        std::erase(m_parent->m_children, this);
    else
        scene.RemoveRoot(*m_owner);
    m_parent = parent;
    // New ancestors must carry the flag, or their later changes would skip this subtree and its
    // watchers.
    if (m_watchedBelow && parent) parent->MarkWatchedUpwards();
    Changed();
    if (parent) {
        parent->m_children.push_back(this);
        Scene& target = parent->GameObject().GetScene();
        // The object has already left its old parent's list or the old scene's roots; this moves
        // ownership of the whole subtree.
        if (&target != &scene) scene.TransferTo(*m_owner, target);
    } else {
        scene.AddRoot(*m_owner);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3.
        const Vector3 parentScale = m_parent ? m_parent->LossyScale() : Vector3::One();
        m_localScale = SafeDivide(worldScale, parentScale);
        Changed();
    }
    // Comes last, so life-cycle calls see the finished hierarchy and pose; the new parent may
    // differ in active state.
    m_owner->RefreshActivation();
}

void Transform::AddWatcher(Watcher& w) {
    if (std::find(m_watchers.begin(), m_watchers.end(), &w) != m_watchers.end()) return;
    m_watchers.push_back(&w);
    MarkWatchedUpwards();
}

void Transform::RemoveWatcher(Watcher& w) {
    // Nothing above is touched (it may be going away too); the flags clear at the next walk.
    std::erase(m_watchers, &w);
}

void Transform::NotifyOwnWatchers() const {
    for (size_t i = 0; i < m_watchers.size(); ++i) m_watchers[i]->OnTransformChanged();
}

void Transform::MarkWatchedUpwards() {
    // A flagged transform has flagged parents all the way up, so the walk stops at one.
    for (Transform* t = this; t && !t->m_watchedBelow; t = t->m_parent) t->m_watchedBelow = true;
}

// Tells this transform before its children, then recomputes the flag on the way back up. After the
// last watcher below is removed, one more walk clears the flags from here down, and later changes
// skip the subtree. A set flag may thus be out of date, which costs only an extra walk.
void Transform::NotifyWatchers() {
    NotifyOwnWatchers();
    bool below = !m_watchers.empty();
    for (size_t i = 0; i < m_children.size(); ++i) {
        Transform* child = m_children[i];
        if (!child->m_watchedBelow) continue;
        child->NotifyWatchers();
        below = below || child->m_watchedBelow;
    }
    m_watchedBelow = below;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < ChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (m_parent) {
        auto it = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
        return static_cast<int>(it - m_parent->m_children.begin());
    }
    const auto& roots = m_owner->GetScene().Roots();
    auto it = std::find(roots.begin(), roots.end(), m_owner);
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (m_parent) {
        auto& list = m_parent->m_children;
        // Removed first, so the index means the final position: moving A to 2 in A, B, C leaves B,
        // C, and inserting at 2 gives B, C, A.
        std::erase(list, this);
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, this);
    } else {
        Scene& scene = m_owner->GetScene();
        scene.RemoveRoot(*m_owner);
        scene.AddRoot(*m_owner, index);
    }
}

void Transform::SetAsLastSibling() {
    // Far beyond any real child count, so the clamp for parented transforms turns it into the end
    // of the list.
    SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : m_children)
        if (child->GameObject().Name() == name) return child;
    return nullptr;
}

// Each level checks all its direct children before going deeper, so a direct child wins over a
// deeper match under an earlier sibling.
Transform* Transform::FindDescendant(std::string_view name) const {
    if (Transform* direct = Find(name)) return direct;
    for (Transform* child : m_children)
        if (Transform* deep = child->FindDescendant(name)) return deep;
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

}  // namespace cw
