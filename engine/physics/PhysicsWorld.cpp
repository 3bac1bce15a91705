/*
 * Mirrors scene colliders as Bullet objects, steps the simulation and turns contacts into trigger
 * events. Add builds a collider's ColliderBody and enters it in lists that Remove leaves in
 * constant time. Transform watchers put moved colliders on a dirty list, which SyncIfMoved empties
 * before steps and queries. FixedStep applies requested moves, syncs, simulates, writes dynamic
 * poses back to the transforms and then has UpdateTriggers compare this step's contacts with the
 * stored pairs. Trigger callbacks run after that bookkeeping is done, because they may add, remove
 * or destroy colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/Queries.h"
#include "engine/scene/Engine.h"
#include "engine/scene/FailureBoundary.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace cw {

using detail::ColliderBody;
using detail::ColliderOf;
using detail::FromBt;
using detail::ToBt;

namespace {

// The engine asked for last and its world, so that Current() need not search the engine's systems
// at every call. The world's destructor clears both.
Engine* g_cachedEngine = nullptr;
PhysicsWorld* g_cachedWorld = nullptr;

// An object without a parent is its own root. The result is compared by address with rootSeen to
// notice a move into another tree.
const Transform* RootOf(const Transform& t) {
    const Transform* root = &t;
    while (root->Parent()) root = root->Parent();
    return root;
}

enum class TriggerEvent { Enter, Stay, Exit };

// An event waiting for delivery. It holds handles, not pointers, because a callback for an earlier
// event may destroy either collider.
struct PendingEvent {
    TriggerEvent kind;
    Handle<Collider> a, b;
};

// Calls the trigger function on every component of `self`'s object (disabled ones too, so
// that a component can switch itself on in response).
void Deliver(TriggerEvent kind, Collider& self, Collider& other) {
    SceneObject& obj = self.GameObject();
    // Asked at delivery, not when the event was queued: an earlier callback may have switched the
    // object off.
    if (!obj.ActiveInHierarchy() || obj.IsDestroying()) return;
    const Handle<Collider> selfHandle(self), otherHandle(other);
    // By index, with the size read again each round: a callback may add components, and a
    // reallocated list would break an iterator.
    for (size_t i = 0; i < obj.Components().size(); ++i) {
        Component* c = obj.Components()[i].get();
        if (c->IsDestroying()) continue;
        switch (kind) {
            case TriggerEvent::Enter:
                GuardedCall(c, CallPhase::OnTriggerEnter, [&] { c->OnTriggerEnter(other); });
                break;
            case TriggerEvent::Stay:
                GuardedCall(c, CallPhase::OnTriggerStay, [&] { c->OnTriggerStay(other); });
                break;
            case TriggerEvent::Exit:
                GuardedCall(c, CallPhase::OnTriggerExit, [&] { c->OnTriggerExit(other); });
                break;
        }
        // The callback may have destroyed either collider. Then obj or other may be gone too, and
        // going on would touch freed memory.
        if (!selfHandle || !otherHandle) return;
    }
}

// Tells a about b, then b about a. The handles are resolved again in between, since the first
// delivery runs game code that may destroy one of them.
void DeliverAll(const std::vector<PendingEvent>& events) {
    for (const PendingEvent& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b) continue;
        Deliver(e.kind, *a, *b);
        a = e.a.Get();
        b = e.b.Get();
        if (!a || !b) continue;
        Deliver(e.kind, *b, *a);
    }
}

// One object is the other or lies below it: parts of one body never trigger each other.
bool SameHierarchy(const Collider& x, const Collider& y) {
    const Transform& a = x.GetTransform();
    const Transform& b = y.GetTransform();
    return a.IsChildOf(b) || b.IsChildOf(a);
}

// Pose of the Bullet object for a collider whose object is at (pos, rot, scale).
btTransform MakeTransform(const Collider& c, const Vector3& pos, const Quaternion& rot, const Vector3& scale,
                          const Vector3& center, bool followsRotation) {
    // For an object at (10, 0, 0) without rotation, scale (2, 2, 2) and centre (0, 1, 0), the
    // offset is (0, 2, 0) and the Bullet origin (10, 2, 0). An upright shape leaves out the scale,
    // but its centre still turns with the object. FixedStep undoes this sum, so both must change
    // together.
    const Vector3 offset = followsRotation ? rot * Vector3::Scale(scale, center) : rot * center;
    btTransform xf;
    xf.setOrigin(ToBt(pos + offset));
    xf.setRotation(followsRotation ? ToBt(rot) : btQuaternion::getIdentity());
    return xf;
}

// Finds trigger contacts of one moving collider.
struct TriggerContactCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    Collider* selfCollider;
    uint32_t layerMask;
    bool selfTrigger;
    // Owned by the caller, which empties it before each test.
    std::vector<Collider*>* found;

    // Rejects pairs before Bullet spends time on their contact points. The ignore check has to be
    // repeated here, because a contact test does not go through the pairs of the step.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Collider* oc = ColliderOf(other);
        if (!oc || other == self) return false;
        // One trigger in the pair is enough; two solid colliders give no trigger event.
        if (!selfTrigger && !detail::IsTriggerObject(other)) return false;
        if (!(layerMask & Layers::Bit(oc->GameObject().Layer()))) return false;
        if (!self->checkCollideWith(other)) return false;
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are close but still apart. A positive distance is such a
        // gap and not a touch.
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the other one is whichever is
        // not self.
        const btCollisionObject* o =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Collider* c = ColliderOf(o)) {
            // Contact points of one object tend to come in a row, so a look at the last entry
            // drops those repeats cheaply. A repeat that slips through does no harm:
            // UpdateTriggers handles a pair once per step.
            if (found->empty() || found->back() != c) found->push_back(c);
        }
        return 0;
    }
};

// Bullet pairs every two objects whose boxes touch and works out their contacts each step.
// Between two objects that only move when the game moves them (static or kinematic) there is
// nothing to resolve, and triggers are found by contact tests, not by pairs: a terrain full of
// tree trunks or a base of pieces would otherwise cost a contact test per trunk or piece
// against the ground at every step.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both sides must accept each other; one mask without the other's group is enough to
        // refuse the pair.
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        // A kinematic platform on static ground gives no pair, while a dynamic crate on either of
        // them does.
        return !(oa && ob && oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject());
    }
};

// It has no state, so one instance serves every world. Bullet keeps just the pointer, so it has to
// outlive them.
PairFilter g_pairFilter;

// A journal longer than this (and than the colliders) is dropped: reading everything again
// is then cheaper than reading the journal.
constexpr size_t kJournalLimit = 4096;

// Removes in constant time by moving the last entry into the gap, so the order of the list is not
// kept. Taking index 1 from [A, B, C, D] leaves [A, D, C] and sets D's slot to 1. `slot` must be
// the ColliderBody field that holds the index for this very list, and the collider that is moved
// must still have its body.
void SwapRemove(std::vector<Collider*>& list, size_t index, size_t ColliderBody::*slot) {
    if (index + 1 < list.size()) {
        list[index] = list.back();
        (list[index]->Body()->*slot) = index;
    }
    list.pop_back();
}

}  // namespace

// Only takes a note; Bullet is updated by the next SyncIfMoved. Ten moves between two queries
// therefore cost one sync.
void detail::ColliderWatch::OnTransformChanged() {
    world->MarkDirty(*collider);
    if (collider->IsNavigationObstacle()) world->NoteObstacle(*collider, false);
}

void PhysicsWorld::Impl::MarkDirty(Collider& c) {
    ColliderBody& b = *c.Body();
    // The flag keeps a collider on the list once at most, and dirtyIndex lets Remove take it off
    // without a search.
    if (b.dirty) return;
    b.dirty = true;
    b.dirtyIndex = dirty.size();
    dirty.push_back(&c);
}

void PhysicsWorld::Impl::NoteObstacle(Collider& c, bool left) {
    // After an overflow nothing more is recorded until TakeObstacleChanges starts a new journal,
    // because a journal with a gap is of no use to its reader.
    if (!journalKept || journalOverflowed) return;
    if (!left) {
        ColliderBody* b = c.Body();
        // An obstacle that moves many times is listed once per generation while it keeps its body.
        // Leaving is not filtered this way, since the body may already be gone by then.
        if (!b || b->notedIn == journalGeneration) return;
        b->notedIn = journalGeneration;
    }
    // With 1000 colliders the limit is 4096 entries, with 3000 it is 6000.
    if (obstacleJournal.size() >= std::max(kJournalLimit, 2 * colliders.size())) {
        journalOverflowed = true;
        obstacleJournal.clear();
        return;
    }
    obstacleJournal.push_back({&c, left});
}

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {
    m_impl->world.getPairCache()->setOverlapFilterCallback(&g_pairFilter);
}

PhysicsWorld::~PhysicsWorld() {
    // Otherwise Current() would go on handing out the destroyed world.
    if (g_cachedWorld == this) {
        g_cachedWorld = nullptr;
        g_cachedEngine = nullptr;
    }
    for (Collider* c : m_impl->colliders) {
        if (c->m_body) {
            // The watch and the Bullet object live in m_body, so the transform and the Bullet
            // world have to let go of them before the reset below. With m_world null, the
            // collider's own destructor later leaves this world alone.
            c->GetTransform().RemoveWatcher(c->m_body->watch);
            m_impl->world.removeCollisionObject(c->m_body->object.get());
        }
        if (c->m_body && c->m_body->rigid)
            if (Rigidbody* rb = c->m_body->rigidbody.Get()) rb->m_collider.Reset();
        c->m_body.reset();
        c->m_world = nullptr;
    }
    m_impl->colliders.clear();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    // A null world does not count as an answer, so a PhysicsWorld added to the engine after the
    // first call is still found.
    if (e == g_cachedEngine && g_cachedWorld) return g_cachedWorld;
    g_cachedEngine = e;
    g_cachedWorld = e->GetSystem<PhysicsWorld>();
    return g_cachedWorld;
}

Vector3 PhysicsWorld::Gravity() const {
    return FromBt(m_impl->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    m_impl->world.setGravity(ToBt(gravity));
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (m_impl->layerMasks[a] & Layers::Bit(b)) != 0;
}

// Keeps the table symmetric: switching off layers 3 and 5 clears bit 5 in row 3 and bit 3 in row
// 5. That is why asking for one direction is enough to see that nothing changes, which saves the
// rebuilds. Layers outside 0 to 31 are ignored.
void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31 || GetLayerCollision(a, b) == collide) return;
    if (collide) {
        m_impl->layerMasks[a] |= Layers::Bit(b);
        m_impl->layerMasks[b] |= Layers::Bit(a);
    } else {
        m_impl->layerMasks[a] &= ~Layers::Bit(b);
        m_impl->layerMasks[b] &= ~Layers::Bit(a);
    }
    // Broadphase filters are fixed when an object is added: re-add the affected ones.
    std::vector<Collider*> affected;
    for (Collider* c : m_impl->colliders) {
        const int layer = c->m_body->layer;
        if (layer == a || layer == b) affected.push_back(c);
    }
    // A separate pass, because Rebuild removes and adds again and so reorders the list walked
    // above.
    for (Collider* c : affected) Rebuild(*c);
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? m_impl->layerMasks[layer] : 0u;
}

// Returns the live records filed under c, or null when none are left. Callers rely on this pruning
// and use p.other.Get() without a null check.
std::vector<PhysicsWorld::Impl::IgnoredPair>* PhysicsWorld::Impl::IgnoredOf(const Collider& c) {
    auto it = ignored.find(&c);
    if (it == ignored.end()) return nullptr;
    // Records of colliders that no longer exist go, so a new collider at a reused address
    // never inherits them.
    std::erase_if(it->second, [&c](const IgnoredPair& p) { return p.self.Get() != &c || !p.other; });
    if (it->second.empty()) {
        ignored.erase(it);
        return nullptr;
    }
    return &it->second;
}

// Files the pair under both colliders, so that whichever is added to the world later finds it. For
// colliders outside the world only the records change, and Add applies them to the Bullet objects.
void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto file = [this, ignore](Collider& self, Collider& other) {
        std::vector<Impl::IgnoredPair>* list = m_impl->IgnoredOf(self);
        const bool filed =
            list && std::any_of(list->begin(), list->end(),
                                [&other](const Impl::IgnoredPair& p) { return p.other.Get() == &other; });
        if (ignore && !filed)
            m_impl->ignored[&self].push_back({Handle<Collider>(self), Handle<Collider>(other)});
        if (!ignore && filed)
            std::erase_if(*list, [&other](const Impl::IgnoredPair& p) { return p.other.Get() == &other; });
    };
    file(a, b);
    file(b, a);
    if (a.m_body && b.m_body) {
        btCollisionObject* oa = a.m_body->object.get();
        btCollisionObject* ob = b.m_body->object.get();
        oa->setIgnoreCollisionCheck(ob, ignore);
        ob->setIgnoreCollisionCheck(oa, ignore);
        // Forget contacts that already exist between the two.
        auto* cache = m_impl->world.getBroadphase()->getOverlappingPairCache();
        if (oa->getBroadphaseHandle() && ob->getBroadphaseHandle()) {
            if (btBroadphasePair* pair =
                    cache->findPair(oa->getBroadphaseHandle(), ob->getBroadphaseHandle()))
                cache->cleanOverlappingPair(*pair, &m_impl->dispatcher);
        }
        // A sleeping body would otherwise stay at rest on something that no longer holds it up.
        oa->activate(true);
        ob->activate(true);
    }
}

// Reads without pruning, so it has to test `self` as well: a record left by a destroyed collider
// at the same address must not count. Looking under a is enough, as each pair is filed under both.
bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) const {
    auto it = m_impl->ignored.find(&a);
    if (it == m_impl->ignored.end()) return false;
    for (const auto& p : it->second)
        if (p.self.Get() == &a && p.other.Get() == &b) return true;
    return false;
}

size_t PhysicsWorld::ContactPairCount() const {
    return static_cast<size_t>(m_impl->world.getPairCache()->getNumOverlappingPairs());
}

size_t PhysicsWorld::ColliderCount() const {
    return m_impl->colliders.size();
}
const std::vector<Collider*>& PhysicsWorld::Colliders() const {
    return m_impl->colliders;
}
uint64_t PhysicsWorld::ObstacleVersion() const {
    return m_impl->obstacleVersion;
}
void PhysicsWorld::NoteObstacleChanged() {
    ++m_impl->obstacleVersion;
}
// Has the next UpdateTriggers look again at every collider, whatever was known about it.
void PhysicsWorld::MarkActiveSetDirty() {
    m_impl->activeDirty = true;
    m_impl->activeFlagsDirty = true;
}
// The narrow form: only the colliders found from `top` lose their known answer, the others keep
// theirs.
void PhysicsWorld::MarkActiveSetDirty(SceneObject& top) {
    m_impl->activeDirty = true;
    for (Collider* c : top.GetComponentsInChildren<Collider>(true))
        if (c->m_world == this && c->m_body) c->m_body->activeKnown = false;
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::Add(Collider& c) {
    if (c.m_world) return;
    Impl& w = *m_impl;
    auto body = std::make_unique<ColliderBody>();
    Transform& t = c.GetTransform();
    // Pose, scale and layer are stored as last seen; SyncIfMoved compares against them to tell a
    // plain move from a change that needs a rebuild.
    body->position = t.Position();
    body->rotation = t.Rotation();
    const bool follows = c.FollowsRotation();
    // SyncIfMoved picks the scale by the same rule. If the two differed, the collider would be
    // rebuilt at every sync.
    body->scale = follows ? t.LossyScale() : Vector3::One();
    body->layer = c.GameObject().Layer();
    body->shape = c.CreateShape(body->scale);
    // m_world is still null here, so ShapeChanged calls Add again when the settings change.
    if (!body->shape) return;  // nothing to collide with yet (an empty mesh)

    Rigidbody* rb = nullptr;
    // A mover is not driven by a rigid body. For other colliders the body must be enabled, not
    // dying and have this one as its BodyCollider; further colliders on the object become static
    // objects.
    if (!dynamic_cast<CharacterController*>(&c))
        if (Rigidbody* candidate = c.GameObject().GetComponent<Rigidbody>();
            candidate && !candidate->m_dying && candidate->IsActiveAndEnabled() &&
            candidate->BodyCollider() == &c)
            rb = candidate;

    const btTransform xf =
        MakeTransform(c, body->position, body->rotation, body->scale, c.ShapeCenter(), follows);
    const int group = GroupOfLayer(body->layer);
    const int mask = static_cast<int>(w.layerMasks[body->layer & 31]);
    if (rb) {
        // A concave shape cannot be simulated as a dynamic body, so it becomes kinematic whatever
        // the rigid body asks for. Mass 0 is how Bullet marks a body that forces do not move.
        const bool kinematic = rb->m_kinematic || c.IsConcave();
        const float mass = kinematic ? 0.0f : rb->m_mass;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) body->shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body->shape.get(), inertia);
        info.m_startWorldTransform = xf;
        info.m_friction = c.m_friction;
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setUserPointer(&c);
        int flags = rigid->getCollisionFlags();
        if (kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // A kinematic body that fell asleep would stop following the poses the game gives it.
            rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        // Contacts are still found, but nothing is pushed apart.
        if (c.m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        rigid->setCollisionFlags(flags);
        // Has to be set before addRigidBody, which otherwise gives the body the world's gravity.
        // It also keeps later SetGravity calls away from this body.
        if (!rb->m_useGravity) rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Fast small bodies (arrows, thrown items) must not tunnel through thin walls.
        btVector3 lo, hi;
        body->shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        // A box measuring 0.1 x 0.1 x 1 has 0.1 as its smallest side. Bullet then sweeps it once
        // it moves more than 0.05 in a step, using a sphere of radius 0.04 that still fits inside
        // the shape.
        const float smallest = std::min({ext.x(), ext.y(), ext.z()});
        rigid->setCcdMotionThreshold(smallest * 0.5f);
        rigid->setCcdSweptSphereRadius(smallest * 0.4f);
        btRigidBody* raw = rigid.get();
        body->rigid = true;
        body->rigidbody = Handle<Rigidbody>(rb);
        body->object = std::move(rigid);
        w.world.addRigidBody(raw, group, mask);
        if (!rb->m_useGravity) raw->setGravity(btVector3(0, 0, 0));
        rb->m_collider = Handle<Collider>(c);
        c.m_body = std::move(body);
        c.m_world = this;
        rb->ApplySettings();
        // These are the velocities Remove saved, so a rebuild does not stop a body in flight. A
        // kinematic body gets its velocity from its poses instead.
        if (!kinematic) {
            raw->setLinearVelocity(ToBt(rb->m_pendingVelocity));
            raw->setAngularVelocity(ToBt(rb->m_pendingAngular));
        }
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(body->shape.get());
        object->setWorldTransform(xf);
        object->setInterpolationWorldTransform(xf);
        object->setUserPointer(&c);
        object->setFriction(c.m_friction);
        int flags = object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        if (c.m_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        btCollisionObject* raw = object.get();
        body->object = std::move(object);
        w.world.addCollisionObject(raw, group, mask);
        c.m_body = std::move(body);
        c.m_world = this;
    }
    ColliderBody& added = *c.m_body;
    added.index = w.colliders.size();
    w.colliders.push_back(&c);
    if (added.rigid) {
        // Bodies with a rigid body have a list of their own, so FixedStep need not walk the static
        // colliders.
        added.rigidIndex = w.rigidColliders.size();
        w.rigidColliders.push_back(&c);
    }
    // The watch is part of the body, so Remove has to unhook it before the body is freed.
    added.watch.world = &w;
    added.watch.collider = &c;
    t.AddWatcher(added.watch);
    w.activeDirty = true;
    // A mover makes the colliders below it active.
    if (dynamic_cast<CharacterController*>(&c)) MarkActiveSetDirty(c.GameObject());
    if (c.m_navigationObstacle) {
        ++w.obstacleVersion;
        w.NoteObstacle(c, false);
    }

    // Re-apply ignored pairs that involve this collider.
    btCollisionObject* self = c.m_body->object.get();
    if (const std::vector<Impl::IgnoredPair>* pairs = w.IgnoredOf(c))
        for (const auto& p : *pairs) {
            // Not null, since IgnoredOf has just dropped the dead records. A partner without a
            // body is skipped; its own Add applies the pair later from the record filed under it.
            Collider* other = p.other.Get();
            if (!other->m_body) continue;
            self->setIgnoreCollisionCheck(other->m_body->object.get(), true);
            other->m_body->object->setIgnoreCollisionCheck(self, true);
        }
}

// Takes the collider out of every list before its Bullet object is freed. Exit events are gathered
// first, while the pairs still exist, and delivered at the very end, when callbacks find the world
// consistent. With deliverExits false the pairs vanish silently.
void PhysicsWorld::Remove(Collider& c, bool deliverExits) {
    if (c.m_world != this || !c.m_body) return;
    Impl& w = *m_impl;
    std::vector<PendingEvent> exits;
    for (auto it = w.triggerPairs.begin(); it != w.triggerPairs.end();) {
        if (it->first.a == &c || it->first.b == &c) {
            if (deliverExits) exits.push_back({TriggerEvent::Exit, it->second.a, it->second.b});
            it = w.triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    c.GetTransform().RemoveWatcher(c.m_body->watch);
    // Left on the list, the collider would reach the next SyncIfMoved without a body.
    if (c.m_body->dirty) SwapRemove(w.dirty, c.m_body->dirtyIndex, &ColliderBody::dirtyIndex);
    if (c.m_body->rigid) SwapRemove(w.rigidColliders, c.m_body->rigidIndex, &ColliderBody::rigidIndex);
    std::unique_ptr<ColliderBody> body = std::move(c.m_body);
    btCollisionObject* self = body->object.get();
    if (std::vector<Impl::IgnoredPair>* pairs = w.IgnoredOf(c)) {
        for (const auto& p : *pairs) {
            Collider* other = p.other.Get();
            // Bullet objects hold plain pointers to those they ignore, so the partner has to
            // forget this one before it is freed.
            if (other->m_body) other->m_body->object->setIgnoreCollisionCheck(self, false);
            // A collider that is going away takes its records along, from both sides.
            if (c.IsDestroying())
                if (std::vector<Impl::IgnoredPair>* theirs = w.IgnoredOf(*other))
                    std::erase_if(*theirs, [&c](const Impl::IgnoredPair& q) { return q.other.Get() == &c; });
        }
        // A collider that is only disabled or rebuilt keeps its records, and the next Add applies
        // them again.
        if (c.IsDestroying()) w.ignored.erase(&c);
    }
    w.world.removeCollisionObject(self);
    if (body->rigid)
        if (Rigidbody* rb = body->rigidbody.Get()) {
            // Saves the motion for the next Add. If the rigid body has meanwhile been linked to
            // another collider, its values are left alone.
            if (rb->m_collider.Get() == &c) {
                auto* rigid = static_cast<btRigidBody*>(self);
                rb->m_pendingVelocity = FromBt(rigid->getLinearVelocity());
                rb->m_pendingAngular = FromBt(rigid->getAngularVelocity());
                rb->m_collider.Reset();
            }
        }
    // Works although c has already given up its body: only the collider that fills the gap is
    // looked up.
    SwapRemove(w.colliders, body->index, &ColliderBody::index);
    c.m_world = nullptr;
    w.activeDirty = true;
    // Those it made active are looked at again (not the objects below: this may run while
    // they are torn down).
    if (dynamic_cast<CharacterController*>(&c)) w.activeRecheck = true;
    if (c.m_navigationObstacle) {
        ++w.obstacleVersion;
        w.NoteObstacle(c, true);
    }
    // Freed after Bullet has dropped the object and before any callback runs.
    body.reset();
    DeliverAll(exits);
}

void PhysicsWorld::Rebuild(Collider& c) {
    if (c.m_world != this || !c.m_body) return;
    // Keep trigger pairs across the rebuild: the pair is re-checked at the next step.
    Impl& w = *m_impl;
    // Because of this, a collider that gets a new friction while it touches a trigger reports Stay
    // at the next step instead of Exit and Enter. If the contact has ended, the next step reports
    // the Exit.
    std::vector<std::pair<detail::PairKey, detail::TriggerPair>> kept;
    for (auto it = w.triggerPairs.begin(); it != w.triggerPairs.end();) {
        if (it->first.a == &c || it->first.b == &c) {
            kept.emplace_back(it->first, it->second);
            it = w.triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    Remove(c, false);
    if (c.IsActiveAndEnabled()) Add(c);
    if (c.m_world)
        for (auto& [key, pair] : kept) w.triggerPairs.emplace(key, pair);
}

// ---------------------------------------------------------------- syncing

void PhysicsWorld::SyncIfMoved() {
    Impl& w = *m_impl;
    // With nothing moved this is the whole cost, so every query can afford the call.
    if (w.dirty.empty()) return;
    // The batch is taken off the list first: a rebuild below may put colliders back on it.
    w.syncing.swap(w.dirty);
    // Cleared before the work starts, so that a change that comes in meanwhile can list the
    // collider again.
    for (Collider* c : w.syncing) c->m_body->dirty = false;
    std::vector<Collider*> rebuild;
    for (Collider* c : w.syncing) {
        ++w.syncedColliders;
        ColliderBody& b = *c->m_body;
        const Transform& t = c->GetTransform();
        const Vector3 pos = t.Position();
        const Quaternion rot = t.Rotation();
        const bool follows = c->FollowsRotation();
        const Vector3 scale = follows ? t.LossyScale() : Vector3::One();
        // A new scale needs a new shape and a new layer needs new broadphase filters, so moving
        // the existing object is not enough.
        if (scale != b.scale || c->GameObject().Layer() != b.layer) {
            rebuild.push_back(c);
            continue;
        }
        // Under another parent or in another tree, a body or a mover above may have come or gone.
        if (b.activeKnown && (t.Parent() != b.parentSeen || RootOf(t) != b.rootSeen)) {
            b.activeKnown = false;
            w.activeDirty = true;
        }
        // A notification need not mean a new pose. FixedStep writes simulated poses to the
        // transforms and stores them here as well, so its own writes end at this line and do not
        // wake the body again.
        if (pos == b.position && rot == b.rotation) continue;
        b.position = pos;
        b.rotation = rot;
        const btTransform xf = MakeTransform(*c, pos, rot, scale, c->ShapeCenter(), follows);
        btCollisionObject* o = b.object.get();
        o->setWorldTransform(xf);
        // Kinematic bodies keep their previous pose so Bullet works out their velocity.
        if (!o->isKinematicObject()) o->setInterpolationWorldTransform(xf);
        // A sleeping body that the game moves into the air has to wake up to fall.
        if (b.rigid) o->activate(true);
        // Setting the transform leaves the broadphase box where it was; without this, queries and
        // pairs would look in the old place.
        w.world.updateSingleAabb(o);
    }
    w.syncing.clear();
    for (Collider* c : rebuild) Rebuild(*c);
}

// Compares every collider again, whether or not its transform reported a change.
void PhysicsWorld::SyncTransforms() {
    Impl& w = *m_impl;
    for (Collider* c : w.colliders) w.MarkDirty(*c);
    SyncIfMoved();
}

uint64_t PhysicsWorld::SyncedColliderCount() const {
    return m_impl->syncedColliders;
}

uint64_t PhysicsWorld::ActiveCheckCount() const {
    return m_impl->activeChecks;
}

// Hands over the obstacle changes since the last call and starts a new generation, in which each
// obstacle can be noted again. False means the list has gaps, because the journal was not being
// kept yet or overflowed; the caller then has to read all the colliders again.
bool PhysicsWorld::TakeObstacleChanges(std::vector<ObstacleChange>& out) {
    Impl& w = *m_impl;
    out.clear();
    const bool complete = w.journalKept && !w.journalOverflowed;
    out.swap(w.obstacleJournal);
    w.journalKept = true;
    w.journalOverflowed = false;
    ++w.journalGeneration;
    return complete;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *m_impl;
    // Pending moves of rigid bodies become transform changes, then what moved is synced.
    for (size_t i = 0; i < w.rigidColliders.size(); ++i) {
        Collider* c = w.rigidColliders[i];
        Rigidbody* rb = c->m_body->rigidbody.Get();
        if (!rb) continue;
        if (rb->m_hasMoveTarget) c->GetTransform().SetPosition(rb->m_moveTarget);
        if (rb->m_hasRotationTarget) c->GetTransform().SetRotation(rb->m_rotationTarget);
        // Each target is used for one step only.
        rb->m_hasMoveTarget = rb->m_hasRotationTarget = false;
    }
    // The targets reach Bullet through the transforms and the dirty list, so this has to stand
    // between the loop above and the simulation.
    SyncIfMoved();
    // With 0 substeps Bullet advances by exactly dt in one step and carries no time over. When dt
    // is 0 the triggers are still updated below.
    if (dt > 0) w.world.stepSimulation(dt, 0, dt);

    // Dynamic bodies move their objects.
    for (Collider* c : w.rigidColliders) {
        ColliderBody& b = *c->m_body;
        auto* rigid = static_cast<btRigidBody*>(b.object.get());
        // A sleeping body has not moved, and a kinematic one follows its transform, not the other
        // way round.
        if (rigid->isStaticOrKinematicObject() || !rigid->isActive()) continue;
        const btTransform& xf = rigid->getWorldTransform();
        const Quaternion rot = FromBt(xf.getRotation());
        // The reverse of MakeTransform: a Bullet origin of (10, 2, 0) with scale (2, 2, 2) and
        // centre (0, 1, 0) gives the object position (10, 0, 0).
        const Vector3 pos = FromBt(xf.getOrigin()) - rot * Vector3::Scale(b.scale, c->ShapeCenter());
        Transform& t = c->GetTransform();
        t.SetPositionAndRotation(pos, rot);
        // Read back from the transform and not copied from pos: a parent's transform may round the
        // values, and the next sync compares with exactly what the transform returns.
        b.position = t.Position();
        b.rotation = t.Rotation();
    }
    // Must come before UpdateTriggers, which takes pairs that carry an older number as not yet
    // seen in this step.
    ++w.stepIndex;
    UpdateTriggers();
}

void PhysicsWorld::UpdateTriggers() {
    Impl& w = *m_impl;
    if (w.activeDirty) {
        // Only new colliders, those put under another parent or tree, those at or below a body
        // or mover that came, the active ones when a mover went (all when asked) are looked at
        // again (each look walks up the object's parents, testing every component): a world of
        // thousands of colliders that gains an arrow does not test them all.
        w.activeColliders.clear();
        for (Collider* c : w.colliders) {
            ColliderBody& b = *c->m_body;
            if (w.activeFlagsDirty || !b.activeKnown || (w.activeRecheck && b.active)) {
                SceneObject& o = c->GameObject();
                // Only colliders with a rigid body or mover on their object or above it start
                // contact tests. Static scenery is found by them but never looks for contacts
                // itself.
                b.active =
                    o.GetComponentInParent<Rigidbody>() || o.GetComponentInParent<CharacterController>();
                b.activeKnown = true;
                ++w.activeChecks;
                // SyncIfMoved compares these with the current parent and root to notice that the
                // answer may be out of date.
                b.parentSeen = c->GetTransform().Parent();
                b.rootSeen = RootOf(c->GetTransform());
            }
            if (b.active) w.activeColliders.push_back(c);
        }
        w.activeDirty = false;
        w.activeFlagsDirty = false;
        w.activeRecheck = false;
    }
    // The poses written back after the simulation also moved the colliders on child objects. They
    // have to reach Bullet before the contact tests.
    SyncIfMoved();

    std::vector<PendingEvent> events;
    std::vector<Collider*> found;
    for (Collider* c : w.activeColliders) {
        found.clear();
        TriggerContactCallback cb;
        cb.self = c->m_body->object.get();
        cb.selfCollider = c;
        cb.layerMask = w.layerMasks[c->GameObject().Layer() & 31];
        cb.selfTrigger = c->m_isTrigger;
        cb.found = &found;
        // Runs its own test against the world and does not read the stored pairs, from which
        // PairFilter keeps those of static and kinematic objects.
        w.world.contactTest(c->m_body->object.get(), cb);
        for (Collider* other : found) {
            if (SameHierarchy(*c, *other)) continue;
            const detail::PairKey key = detail::MakeKey(c, other);
            auto it = w.triggerPairs.find(key);
            if (it == w.triggerPairs.end()) {
                detail::TriggerPair pair{Handle<Collider>(c), Handle<Collider>(other), w.stepIndex};
                w.triggerPairs.emplace(key, pair);
                events.push_back({TriggerEvent::Enter, pair.a, pair.b});
            } else if (it->second.lastStep != w.stepIndex) {
                it->second.lastStep = w.stepIndex;
                events.push_back({TriggerEvent::Stay, it->second.a, it->second.b});
            }
        }
    }
    for (auto it = w.triggerPairs.begin(); it != w.triggerPairs.end();) {
        // A pair first touching in step 5 gives Enter there and Stay in steps 6 and 7. If step 8
        // finds no contact, its number is still 7, so it gets Exit and is erased.
        if (it->second.lastStep != w.stepIndex) {
            events.push_back({TriggerEvent::Exit, it->second.a, it->second.b});
            it = w.triggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    // Last, because callbacks may change the pairs, bodies and lists that the loops above walk.
    DeliverAll(events);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask, TriggerRule triggers) {
    // An object moved just before the query is found at its new place, without waiting for a step.
    SyncIfMoved();
    return detail::RayClosest(m_impl->world, origin, direction, hit, maxDistance,
                              detail::QueryFilter{layerMask, triggers == TriggerRule::Include});
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                              float maxDistance, uint32_t layerMask, TriggerRule triggers) {
    SyncIfMoved();
    detail::RayAll(m_impl->world, origin, direction, hits, maxDistance,
                   detail::QueryFilter{layerMask, triggers == TriggerRule::Include});
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, TriggerRule triggers) {
    SyncIfMoved();
    const detail::QueryFilter filter{layerMask, triggers == TriggerRule::Include};
    // Written this way round so that NaN also ends up here; a sphere without size is cast as a
    // plain ray.
    if (!(radius > 0)) return detail::RayClosest(m_impl->world, origin, direction, hit, maxDistance, filter);
    btSphereShape sphere(radius);
    return detail::SweepClosest(m_impl->world, sphere, origin, Quaternion::Identity(), direction, hit,
                                maxDistance, filter);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                                 uint32_t layerMask, TriggerRule triggers) {
    results.clear();
    SyncIfMoved();
    // A radius of zero or less still tests a tiny sphere, which makes it a test of the point.
    btSphereShape sphere(std::max(radius, 1e-4f));
    detail::Overlap(m_impl->world, sphere, center, Quaternion::Identity(), results, ++m_impl->queryStamp,
                    detail::QueryFilter{layerMask, triggers == TriggerRule::Include});
}

void PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                              std::vector<Collider*>& results, uint32_t layerMask, TriggerRule triggers) {
    results.clear();
    SyncIfMoved();
    // Half sizes of (2, -1, 0) become (2, 1, 0.0001): the sign does not matter and a flat box
    // keeps some thickness.
    const btVector3 half(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
                         std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape box(half);
    const float smallest = std::min({half.x(), half.y(), half.z()});
    // A tenth of 0.4 is 0.04, Bullet's usual margin. Thinner boxes get a margin in proportion,
    // 0.01 for a half size of 0.1, as the usual one would be too large for them.
    if (smallest < 0.4f) box.setMargin(smallest * 0.1f);
    detail::Overlap(m_impl->world, box, center, rotation, results, ++m_impl->queryStamp,
                    detail::QueryFilter{layerMask, triggers == TriggerRule::Include});
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, uint32_t layerMask,
                               TriggerRule triggers) {
    // One list per thread keeps its capacity between calls, so repeated checks need not allocate.
    // It is emptied again below so that no collider pointers stay behind.
    static thread_local std::vector<Collider*> scratch;
    OverlapSphere(center, radius, scratch, layerMask, triggers);
    const bool any = !scratch.empty();
    scratch.clear();
    return any;
}

}  // namespace cw
