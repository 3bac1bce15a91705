#pragma once
// A simple particle effect drawn as camera-facing squares (fire, smoke, wood chips).
// Play and Stop act on the child effects too unless told otherwise. A playing effect
// emits RateOverTime particles per second (plus Burst at each start) from a cone around
// its object's up axis or from a sphere; a non-looping effect stops emitting after
// Duration and stops playing once its last particle has died. Particles live in world
// space, so a moving torch leaves its smoke behind.
//
// Simulation uses the effect's own random stream, so effects never disturb the game's
// seeded random sequence; particle counts are capped by MaxParticles.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/RandomStream.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace cw {

class ParticleSystem : public Component {
public:
    enum class Shape { Cone, Sphere };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        Color color;
        float size = 1;
        float age = 0;
        float lifetime = 1;
    };

    ParticleSystem();

    // --- configured values ---
    float m_Duration = 5;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    float m_StartLifetime = 5;
    float m_StartSpeed = 5;
    float m_StartSize = 1;
    Color m_StartColor = Color::White();
    /// Colour multiplier reached at the end of a particle's life (alpha fades smoke out).
    Color m_EndColor = Color::White();
    /// Size multiplier reached at the end of a particle's life.
    float m_EndSizeFactor = 1;
    /// Multiple of gravity (9.81 m/s^2 down) acting on particles; negative rises.
    float m_GravityModifier = 0;
    float m_RateOverTime = 10;
    int m_Burst = 0;
    int m_MaxParticles = 1000;
    Shape m_Shape = Shape::Cone;
    float m_ConeAngle = 25;                    // degrees from the up axis
    float m_ShapeRadius = 1;                   // emission disc (cone) or sphere radius
    std::shared_ptr<cw::Material> m_Material;  // colour and texture of the squares ("Particles")

    // --- control ---
    /// Starts (or restarts) emitting; with `withChildren` also every effect below.
    void Play(bool withChildren = true);
    /// Stops emitting; the particles alive finish their lives unless told to clear.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes every particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now (even while stopped).
    void Emit(int count);
    /// True from Play until Stop, or until a non-looping effect has finished.
    bool IsPlaying() const { return m_playing; }
    /// True while the effect emits.
    bool IsEmitting() const { return m_emitting; }
    /// True while playing or particles remain (of this effect or, with children, below).
    bool IsAlive(bool withChildren = true) const;
    /// Seconds since the last Play.
    float PlaybackTime() const { return m_time; }
    size_t ParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& Particles() const { return m_particles; }

    /// Advances the simulation by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren) const;
    void EmitOne();

    std::vector<Particle> m_particles;
    RandomStream m_random;
    float m_time = 0;
    float m_emitDebt = 0;
    bool m_playing = false;
    bool m_emitting = false;
};

}  // namespace cw
