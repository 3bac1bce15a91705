#pragma once
// What a creature of the game's own AI does when its health reaches exactly 0: the death
// cry, the ragdoll or the "Die" animation, parts and behaviours switched off, the body
// destroyed later, and the hub's Death sent last (spawners and loot listen to it).

#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/EntityBehaviour.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class Animator;
class AudioSource;
class Collider;
class SceneObject;

class EntityDeathHandler : public EntityBehaviour {
public:
    static constexpr std::string_view kNoRagdoll =
        "The ragdoll option has been enabled but no ragdoll object is assigned!";
    static constexpr std::string_view kDieTrigger = "Die";

    Handle<cw::AudioSource> m_AudioSource;
    SoundPlayer m_DeathAudio;
    std::vector<Handle<SceneObject>> m_ObjectsToDisable;
    std::vector<Handle<Component>> m_BehavioursToDisable;
    std::vector<Handle<Collider>> m_CollidersToDisable;
    bool m_EnableRagdoll = false;
    /// The body's ragdoll component: enabled on death.
    Handle<Component> m_Ragdoll;
    bool m_EnableDeathAnim = false;
    Handle<Animator> m_Animator;
    float m_DestroyTimer = 10;

    void Awake() override;
    void Start() override {}

    void On_Death();

private:
    void OnChanged_Health();
};

}  // namespace cw
