#include "engine/physics/CharacterController.h"

// Move and slide in three passes, after the usual character-controller recipe:
//   1. up: the requested rise plus, when walking on the ground, the step offset;
//   2. sideways: the horizontal motion, sliding along what it meets (walkable slopes are
//      climbed by sliding up their plane; steeper ones are treated as walls);
//   3. down: the requested fall plus the step offset raised in pass 1, so the mover lands
//      on a ledge it stepped onto, or follows the ground down a small drop.
// A step that ends on ground too steep to walk is undone and the move redone without it,
// so the step offset never lets the mover climb a steep slope.
// Each sweep stops `skin width` short of the surface, which keeps the next sweep from
// starting in contact (Bullet's sweeps misbehave from inside a surface).

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/Queries.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

using detail::FromBt;
using detail::ToBt;

namespace {
constexpr int kIterations = 4;
constexpr float kSideEpsilon = 0.05f;  // |normal.y| below this is a side contact
}  // namespace

struct CharacterController::Pass {
    btCollisionWorld* world;
    const btConvexShape* shape;
    detail::QueryFilter filter;
    float skin;
    float walkableY;  // normals with y at least this are walkable ground
    Vector3 pos;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<Contact> contacts;
    bool landedWalkable = false;
    bool touchedSteepBelow = false;
    float rimLimitY = 0;  // a rim higher than this (the step height) is no ledge to stand on

    bool Walkable(const Vector3& n) const { return n.y >= walkableY; }

    // One sweep along `delta`; moves `pos` and returns the hit, if any.
    bool Sweep(const Vector3& delta, RaycastHit& hit, Vector3& dir, float& travel) {
        const float len = delta.Magnitude();
        dir = len > 0 ? delta / len : Vector3{};
        travel = len;
        if (len < 1e-6f) return false;
        if (!detail::SweepClosest(*world, *shape, pos, Quaternion::Identity(), delta, hit, len, filter)) {
            pos += delta;
            return false;
        }
        const float facing = std::max(Vector3::Dot(-dir, hit.normal), 0.25f);
        travel = std::clamp(hit.distance - skin / facing, 0.0f, len);
        pos += dir * travel;
        return true;
    }

    void Record(const RaycastHit& hit, const Vector3& dir, float travel) {
        Collider* c = hit.collider.Get();
        if (!c) return;
        // One contact per collider per move: the latest one.
        std::erase_if(contacts, [c](const Contact& k) { return k.collider.Get() == c; });
        contacts.push_back({hit.collider, hit.point, hit.normal, dir, travel});
    }

    void Classify(const Vector3& n) {
        if (n.y < -kSideEpsilon)
            flags |= CollisionFlags::Above;
        else if (Walkable(n))
            flags |= CollisionFlags::Below;
        else
            flags |= CollisionFlags::Sides;
    }

    // A sweep that meets the rim of a ledge reports the rim's rounded normal; the surface
    // just inside the rim tells whether it is a ledge to stand on or a steep slope.
    bool OnWalkableEdge(const RaycastHit& hit) const {
        if (hit.normal.y <= kSideEpsilon || hit.point.y > rimLimitY) return false;
        const Vector3 inward = -Vector3(hit.normal.x, 0, hit.normal.z).Normalized();
        RaycastHit probe;
        const Vector3 origin = hit.point + inward * 0.02f + Vector3::Up() * 0.05f;
        return detail::RayClosest(*world, origin, Vector3::Down(), probe, 0.1f, filter) &&
               Walkable(probe.normal);
    }

    void Up(float rise, bool reportCeiling) {
        RaycastHit hit;
        Vector3 dir;
        float travel;
        if (Sweep(Vector3::Up() * rise, hit, dir, travel) && reportCeiling) {
            flags |= CollisionFlags::Above;
            Record(hit, dir, travel);
        }
    }

    void Side(const Vector3& motion) {
        Vector3 remaining = motion;
        for (int i = 0; i < kIterations; ++i) {
            RaycastHit hit;
            Vector3 dir;
            float travel;
            if (!Sweep(remaining, hit, dir, travel)) return;
            Classify(hit.normal);
            Record(hit, dir, travel);
            remaining -= dir * travel;
            if (Walkable(hit.normal)) {
                remaining = Vector3::ProjectOnPlane(remaining, hit.normal);
            } else {
                // Too steep (or a wall, or a ceiling): slide sideways only, never upwards.
                const Vector3 wall = Vector3(hit.normal.x, 0, hit.normal.z).Normalized();
                if (wall.SqrMagnitude() == 0) return;
                remaining = Vector3::ProjectOnPlane(remaining, wall);
                remaining.y = std::min(remaining.y, 0.0f);
            }
        }
    }

    void Down(float drop) {
        Vector3 remaining = Vector3::Down() * drop;
        for (int i = 0; i < kIterations; ++i) {
            RaycastHit hit;
            Vector3 dir;
            float travel;
            if (!Sweep(remaining, hit, dir, travel)) return;
            if (Walkable(hit.normal) || OnWalkableEdge(hit)) {
                flags |= CollisionFlags::Below;
                Record(hit, dir, travel);
                landedWalkable = true;
                return;
            }
            Classify(hit.normal);
            Record(hit, dir, travel);
            if (hit.normal.y > kSideEpsilon) touchedSteepBelow = true;
            remaining -= dir * travel;
            remaining = Vector3::ProjectOnPlane(remaining, hit.normal);
            if (remaining.y > 0) remaining.y = 0;  // never pushed up by the fall
        }
    }
};

void CharacterController::SetHeight(float height) {
    m_height = std::fabs(height);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    m_radius = std::fabs(radius);
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
    m_center = center;
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    m_slopeLimit = std::clamp(degrees, 0.0f, 180.0f);
}
void CharacterController::SetStepOffset(float height) {
    m_stepOffset = std::max(height, 0.0f);
}
void CharacterController::SetSkinWidth(float width) {
    m_skinWidth = std::max(width, 0.0001f);
}
void CharacterController::SetMinMoveDistance(float distance) {
    m_minMoveDistance = std::max(distance, 0.0f);
}

std::unique_ptr<btCollisionShape> CharacterController::CreateShape(const Vector3&) const {
    const float radius = std::max(m_radius, 1e-3f);
    const float height = std::max(m_height, 2 * radius);
    return std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    Transform& t = GetTransform();
    const float dt = Time::Delta();
    if (motion.Magnitude() < m_minMoveDistance) {
        m_velocity = {};
        return m_flags = CollisionFlags::None;
    }
    if (!m_world || !m_body) {
        // Not in a physics world: nothing to collide with.
        t.SetPosition(t.Position() + motion);
        m_velocity = dt > 0 ? motion / dt : Vector3{};
        m_grounded = false;
        return m_flags = CollisionFlags::None;
    }
    m_world->SyncIfMoved();
    PhysicsWorld::Impl& impl = m_world->GetImpl();
    const Vector3 offset = t.Rotation() * m_center;
    const Vector3 start = t.Position() + offset;

    detail::QueryFilter filter;
    filter.layerMask = m_world->LayerCollisionMask(GameObject().Layer());
    filter.includeTriggers = false;
    filter.self = m_body->object.get();
    const auto& shape = static_cast<const btConvexShape&>(*m_body->shape);
    const float walkableY = std::cos(m_slopeLimit * Mathf::kDeg2Rad) - 1e-4f;
    const float halfHeight = std::max(m_height, 2 * m_radius) * 0.5f;

    const Vector3 horizontal(motion.x, 0, motion.z);
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);

    auto run = [&](float step) {
        Pass p{&impl.world,
               &shape,
               filter,
               m_skinWidth,
               walkableY,
               start,
               CollisionFlags::None,
               {},
               false,
               false,
               start.y - halfHeight + step + 0.01f};
        if (rise + step > 0) p.Up(rise + step, rise > 0);
        const float raised = std::max(0.0f, (p.pos.y - start.y) - rise);
        p.Side(horizontal);
        const float drop = fall + raised;
        if (drop > 0) p.Down(drop);
        return p;
    };

    const float step = m_grounded && horizontal.SqrMagnitude() > 0 ? m_stepOffset : 0.0f;
    Pass pass = run(step);
    if (step > 0 && !pass.landedWalkable && pass.touchedSteepBelow && pass.pos.y > start.y + 1e-4f)
        pass = run(0.0f);
    // Walking on the ground follows it down drops up to the step offset (a stair, a slope
    // steeper than the requested fall) instead of leaving it for a frame.
    if (step > 0 && rise == 0 && !pass.landedWalkable) {
        Pass snap = pass;
        snap.Down(m_stepOffset);
        if (snap.landedWalkable) pass = std::move(snap);
    }

    t.SetPosition(pass.pos - offset);
    // Bring our own Bullet object along at once so that queries see the mover where it is.
    detail::ColliderBody& b = *m_body;
    b.position = t.Position();
    b.rotation = t.Rotation();
    btTransform xf = b.object->getWorldTransform();
    xf.setOrigin(ToBt(pass.pos));
    b.object->setWorldTransform(xf);
    b.object->setInterpolationWorldTransform(xf);
    impl.world.updateSingleAabb(b.object.get());

    m_flags = pass.flags;
    m_grounded = HasFlag(pass.flags, CollisionFlags::Below);
    m_velocity = dt > 0 ? (pass.pos - start) / dt : Vector3{};
    Deliver(pass.contacts);
    return m_flags;
}

void CharacterController::Deliver(const std::vector<Contact>& contacts) {
    if (contacts.empty()) return;
    SceneObject& obj = GameObject();
    const Handle<CharacterController> self(this);
    for (const Contact& k : contacts) {
        Collider* other = k.collider.Get();
        if (!other || !self || !obj.ActiveInHierarchy()) continue;
        ControllerColliderHit hit;
        hit.point = k.point;
        hit.normal = k.normal;
        hit.moveDirection = k.direction;
        hit.moveLength = k.length;
        hit.collider = other;
        hit.rigidbody = other->AttachedRigidbody();
        hit.controller = this;
        for (size_t i = 0; i < obj.Components().size(); ++i) {
            Component* c = obj.Components()[i].get();
            if (c->IsDestroying()) continue;
            GuardedCall(c, CallPhase::OnControllerColliderHit, [&] { c->OnControllerColliderHit(hit); });
            if (!self || !k.collider) break;
        }
    }
}

}  // namespace cw
