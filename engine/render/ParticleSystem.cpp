/*
 * Emits, moves and retires particles. Play resets the clock and releases the burst; Simulate,
 * driven by Update, then turns rate and time into whole particles, has EmitOne place them, and
 * afterwards ages and moves the list. m_emitting gates the timed emission, while m_playing stays
 * set until Stop, or until a finished non-looping effect has lost its last particle. A plain Stop
 * leaves the living particles to finish on later Simulate calls.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace cw {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Advances with each system built, so effects created in a row start from different seeds.
uint32_t g_nextSeed = 0x9E3779B9u;
}  // namespace

ParticleSystem::ParticleSystem() : m_random(g_nextSeed++) {}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) const {
    if (!withChildren) return {const_cast<ParticleSystem*>(this)};
    // Children of this object, inactive ones too: an effect switched on later should
    // still hear that it is playing.
    std::vector<ParticleSystem*> out = GameObject().GetComponentsInChildren<ParticleSystem>(true);
    // Adds this system only if the search left it out, so that Play cannot release its burst
    // twice.
    if (std::find(out.begin(), out.end(), this) == out.end())
        out.insert(out.begin(), const_cast<ParticleSystem*>(this));
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) {
        // A system that is already emitting keeps its clock and gets no second burst.
        const bool restart = !p->m_emitting;
        p->m_playing = true;
        p->m_emitting = true;
        if (restart) {
            p->m_time = 0;
            p->m_emitDebt = 0;
            for (int i = 0; i < p->m_Burst; ++i) p->EmitOne();
        }
    }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) {
        p->m_playing = false;
        p->m_emitting = false;
        if (behavior == StopBehavior::StopEmittingAndClear) p->m_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->m_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    for (ParticleSystem* p : Targets(withChildren))
        if (p->m_playing || !p->m_particles.empty()) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // A full list drops the request. Simulate spends its debt all the same, so dropped particles
    // are not made up later.
    if (static_cast<int>(m_particles.size()) >= std::max(m_MaxParticles, 0)) return;
    const Transform& t = GetTransform();
    Vector3 localDir, localPos;
    if (m_Shape == Shape::Sphere) {
        localDir = m_random.OnUnitSphere();
        localPos = localDir * (m_ShapeRadius * m_random.Value());
    } else {
        // A direction inside the cone around +Y, starting from a point on the base disc.
        const float spin = m_random.Range(0.0f, 360.0f) * kDegToRad;
        const float tilt = m_random.Range(0.0f, m_ConeAngle) * kDegToRad;
        localDir = {std::sin(tilt) * std::cos(spin), std::cos(tilt), std::sin(tilt) * std::sin(spin)};
        const Vector2 disc = m_random.InsideUnitCircle() * m_ShapeRadius;
        localPos = {disc.x, 0, disc.y};
    }
    Particle p;
    p.position = t.TransformPoint(localPos);
    p.velocity = t.TransformDirection(localDir) * m_StartSpeed;
    p.color = m_StartColor;
    p.size = m_StartSize;
    p.lifetime = std::max(m_StartLifetime, 1e-3f);
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    if (m_emitting) {
        m_time += dt;
        float emitTime = dt;
        if (!m_Looping && m_time >= m_Duration) {
            // Only the part of the step before m_Duration emits: with duration 5, clock 4.9 and dt
            // 0.25, m_time becomes 5.15 and emitTime 0.1.
            emitTime = std::max(0.0f, dt - (m_time - m_Duration));
            m_emitting = false;
        }
        m_emitDebt += std::max(m_RateOverTime, 0.0f) * emitTime;
        // The fraction carries over, or short frames would emit nothing: at rate 10 and dt 0.06
        // the debt is 0.6, then 1.2, which emits one and keeps 0.2.
        const int n = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
    }
    const Vector3 gravity = Vector3::Down() * (9.81f * m_GravityModifier);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::OnEnable() {
    if (m_PlayOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // Update does not run while disabled, so particles kept here would freeze and reappear on
    // enabling.
    Stop(false, StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    Simulate(Time::Delta());
}

}  // namespace cw
