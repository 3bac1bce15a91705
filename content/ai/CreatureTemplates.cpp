/*
 * Builds complete creatures in code from catalogue kinds and registers one template per kind with
 * the engine. When a template is built, its callback looks the kind up again and BuildCreature
 * adds the components, the model and the death handling to the given root. Materials and the
 * animator controller are made once and shared by all creatures, while health, speeds and senses
 * are set on each one. The kinds' goals and actions are handed over as shared templates, so they
 * must not be changed through a single creature.
 */
#include "content/ai/CreatureTemplates.h"

#include <cstdio>
#include <map>

#include "content/ai/CreatureBody.h"
#include "content/ai/CreatureCatalogue.h"
#include "content/ai/CreatureLoot.h"
#include "content/ai/DamageFeedbackParts.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Layers.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/combat/AIAnimator.h"
#include "game/combat/EntityDeathHandler.h"
#include "game/combat/HitBox.h"
#include "game/combat/LootOnDeath.h"
#include "game/core/AIEventHandler.h"
#include "game/player/surfaces/SurfaceIdentity.h"
#include "game/player/vitals/EntityVitals.h"
#include "game/stations/LootObject.h"

namespace cw {
namespace {

// Used only if no layer is called "Creature" yet; see CreatureLayer.
constexpr int kCreatureLayerIndex = 10;

// Round shapes take a radius, so the diameter in size.x is halved: 0.6 gives a radius of 0.3. A
// sphere ignores y and z, and capsule and cylinder ignore z. Anything else becomes a box, which
// after ReadPart's check can only be "box".
std::shared_ptr<Mesh> PartMesh(const CreaturePart& part) {
    if (part.shape == "sphere") return Primitives::Sphere(part.size.x / 2, 12);
    if (part.shape == "capsule") return Primitives::Capsule(part.size.x / 2, part.size.y, 10);
    if (part.shape == "cylinder") return Primitives::Cylinder(part.size.x / 2, part.size.y, 10);
    return Primitives::Box(part.size);
}

// One material per colour, shared by every creature.
std::shared_ptr<Material> ColourMaterial(const Color& colour) {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    char key[64];
    // The text is the map's key, so colours that agree to three decimals share a material: 0.5001
    // and 0.5002 both become 0.500.
    std::snprintf(key, sizeof key, "%.3f %.3f %.3f %.3f", colour.r, colour.g, colour.b, colour.a);
    // Indexing adds an empty pointer for a new key, and the reference lets the next line fill that
    // same slot without a second search.
    auto& material = materials[key];
    if (!material) material = MakeMaterial(std::string("Creature ") + key, colour);
    return material;
}

// Has to know the same words that ReadPart accepts; a role added only there would silently be
// treated as body.
CreatureBody::Role RoleOf(const std::string& role) {
    if (role == "head") return CreatureBody::Role::Head;
    if (role == "leg") return CreatureBody::Role::Leg;
    if (role == "tail") return CreatureBody::Role::Tail;
    return CreatureBody::Role::Body;
}

}  // namespace

// The one place that forms template names. Registration and the spawners both call it, so the
// prefix can be changed here alone.
std::string CreatureTemplateName(std::string_view kind) {
    return "Creature/" + std::string(kind);
}

// Finds the layer by name and names it on first use, so callers don't depend on any set-up order.
// A layer already called "Creature" keeps its own index.
int CreatureLayer() {
    int layer = Layers::NameToLayer("Creature");
    if (layer < 0) {
        Layers::SetLayerName(kCreatureLayerIndex, "Creature");
        layer = kCreatureLayerIndex;
    }
    return layer;
}

// Returns the one controller used by every kind. Its states carry the names from CreatureBody, and
// its triggers partly come from the classes that fire them, so a renamed constant stays in step.
std::shared_ptr<AnimatorController> CreatureAnimatorController() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        using Mode = AnimatorConditionMode;
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Walk").AddBool("Run").AddBool("Eat").AddTrigger("Attack");
        c->AddTrigger(std::string(AIAnimator::kGetHitTrigger))
            .AddTrigger(std::string(EntityDeathHandler::kDieTrigger));
        AnimatorLayer& base = c->AddLayer("Base");
        // States first, references after: adding a state may move the ones added before.
        base.AddState(CreatureBody::kIdle, 2.0f, true);
        base.AddState(CreatureBody::kWalk, 1.0f, true);
        base.AddState(CreatureBody::kRun, 0.55f, true);
        base.AddState(CreatureBody::kEat, 1.5f, true);
        base.AddState(CreatureBody::kAttack, 0.6f, false);
        base.AddState(CreatureBody::kDie, 0.8f, false);
        // These indices follow the order of the AddState calls above, so a state inserted among
        // them shifts every reference after it. The references stay good only while no further
        // state is added.
        AnimatorState& idle = base.states[0];
        AnimatorState& walk = base.states[1];
        AnimatorState& run = base.states[2];
        AnimatorState& eat = base.states[3];
        AnimatorState& attack = base.states[4];
        // The sound's event at 0.1 comes before the damage at 0.33, so a strike is heard before it
        // lands.
        attack.AddEvent(0.1f, std::string(AISettings::kAttackSoundEvent));
        attack.AddEvent(0.33f, std::string(AISettings::kDamageEvent));
        base.defaultState = CreatureBody::kIdle;
        // Starting from any state saves a separate attack transition from each of idle, walk, run
        // and eat.
        base.AddAnyStateTransition(CreatureBody::kAttack).When(Mode::If, "Attack").Duration(0.05f);
        // The fall is the last state: nothing leaves it.
        base.AddAnyStateTransition(CreatureBody::kDie)
            .When(Mode::If, std::string(EntityDeathHandler::kDieTrigger))
            .Duration(0.05f);
        // Attack has no condition for leaving: it is let go at exit time 1 and returns to idle,
        // from where the flags choose the next state.
        attack.AddTransition(CreatureBody::kIdle).ExitTime(1).Duration(0.1f);
        for (AnimatorState* s : {&idle, &walk, &eat})
            s->AddTransition(CreatureBody::kRun).When(Mode::If, "Run").Duration(0.15f);
        // Walk is taken only while Run is off, so with both flags on just the running transition
        // above fits. The one from eat below follows the same rule.
        idle.AddTransition(CreatureBody::kWalk)
            .When(Mode::If, "Walk")
            .When(Mode::IfNot, "Run")
            .Duration(0.15f);
        eat.AddTransition(CreatureBody::kWalk)
            .When(Mode::If, "Walk")
            .When(Mode::IfNot, "Run")
            .Duration(0.15f);
        idle.AddTransition(CreatureBody::kEat).When(Mode::If, "Eat").Duration(0.2f);
        walk.AddTransition(CreatureBody::kEat).When(Mode::If, "Eat").Duration(0.2f);
        walk.AddTransition(CreatureBody::kIdle).When(Mode::IfNot, "Walk").Duration(0.2f);
        // Leaving run is split by the Walk flag: with Run off, Walk on leads here and Walk off
        // leads to idle below, so the two can never both fit.
        run.AddTransition(CreatureBody::kWalk)
            .When(Mode::IfNot, "Run")
            .When(Mode::If, "Walk")
            .Duration(0.15f);
        run.AddTransition(CreatureBody::kIdle)
            .When(Mode::IfNot, "Run")
            .When(Mode::IfNot, "Walk")
            .Duration(0.2f);
        eat.AddTransition(CreatureBody::kIdle).When(Mode::IfNot, "Eat").Duration(0.2f);
        return c;
    }();
    return controller;
}

// Adds everything a creature needs to an object that is expected to be new. Later steps keep
// references to components made earlier, such as the audio source, the brain and the agent, so
// those must be added first.
void BuildCreature(SceneObject& root, const CreatureKind& kind) {
    Scene& scene = root.GetScene();
    root.SetName(kind.name);
    root.SetLayer(CreatureLayer());
    AIEventHandler& hub = root.AddComponent<AIEventHandler>();
    hub.Health.SetAndDontUpdate(kind.health);

    NavMeshAgent& agent = root.AddComponent<NavMeshAgent>();
    agent.SetRadius(kind.radius);
    agent.SetHeight(kind.height);
    agent.SetStoppingDistance(kind.stoppingDistance);
    // Acceleration and turning speed are the same for all kinds; the catalogue has no fields for
    // them.
    agent.SetAcceleration(16);
    agent.SetAngularSpeed(360);

    CapsuleCollider& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(kind.radius);
    capsule.SetHeight(kind.height);
    // Half the height puts the capsule's foot at the root's origin: a height of 1.5 gives a centre
    // at 0.75 and a span from 0 to 1.5.
    capsule.SetCenter({0, kind.height / 2, 0});
    root.AddComponent<HitBox>();
    root.AddComponent<SurfaceIdentity>().m_Texture = kFleshTexture;
    // A creature's wounds stay: only the player heals by himself.
    root.AddComponent<AnimalVitals>().m_HealthRegeneration.m_Enabled = false;

    Animator& animator = root.AddComponent<Animator>(CreatureAnimatorController());
    root.AddComponent<AIAnimator>();
    AudioSource& source = root.AddComponent<AudioSource>();
    source.SetSpatialBlend(1);
    source.SetMinDistance(3);

    SceneObject& eyes = scene.CreateObject("Eyes", &root.GetTransform());
    eyes.GetTransform().SetLocalPosition({0, kind.eyesHeight, 0});

    AISettings& settings = root.AddComponent<AISettings>();
    settings.m_Movement.m_WalkSpeed = kind.walkSpeed;
    settings.m_Movement.m_RunSpeed = kind.runSpeed;
    EntityDetection& detection = settings.m_Detection;
    detection.m_TargetSearchDelay = kind.searchDelay;
    detection.m_Eyes = &eyes;
    detection.m_ViewAngle = kind.viewAngle;
    detection.m_ViewRadius = kind.viewRadius;
    detection.m_HearRange = kind.hearRange;
    // Every layer except the creatures' own, so creatures are not among the things this mask lets
    // through.
    detection.m_SpotMask = Layers::kAll & ~Layers::Bit(CreatureLayer());
    detection.m_ObstacleMask = Layers::Bit(Layers::NameToLayer("Default"));
    settings.m_Vitals.m_HungerRegenerationTime = kind.hungerTime;
    settings.m_HitDamage = kind.hitDamage;
    settings.m_MaxAttackDistance = kind.maxAttackDistance;
    settings.m_AudioSource = &source;
    // The names were checked against the sound bank when the catalogue was read, so they are not
    // checked again here.
    for (const std::string& clip : kind.attackSounds)
        settings.m_AttackSounds.m_Sounds.push_back(AudioClips::Get(clip));

    AIBrain& brain = root.AddComponent<AIBrain>();
    brain.m_AvailableActions = kind.actions;  // templates: the brain clones them when it starts
    brain.m_AvailableGoals = kind.goals;
    // Null when the catalogue entry has no fallback.
    brain.m_Fallback = kind.fallback;
    brain.m_MinPlanInterval = kind.planInterval;
    brain.m_MinGoalPriorityCheckInterval = kind.goalInterval;

    CreatureBody& body = root.AddComponent<CreatureBody>(kind.name);
    SceneObject& model = scene.CreateObject("Body", &root.GetTransform());
    body.SetModel(model);
    for (const CreaturePart& part : kind.parts) {
        // Each part is two objects: a pivot that the body animates and a mesh beneath it, so a leg
        // swings about its hip and not about its middle.
        SceneObject& pivot = scene.CreateObject(part.name, &model.GetTransform());
        pivot.GetTransform().SetLocalPosition(part.pivot);
        SceneObject& shape = scene.CreateObject(part.name + " Mesh", &pivot.GetTransform());
        // The offset from the pivot brings the mesh back to its authored place. A leg at height
        // 0.4 with its pivot at 0.8 gets -0.4 here, and 0.8 - 0.4 is 0.4 again.
        shape.GetTransform().SetLocalPosition(part.position - part.pivot);
        shape.AddComponent<MeshFilter>(PartMesh(part));
        shape.AddComponent<MeshRenderer>(ColourMaterial(part.colour));
        body.AddPart(pivot, RoleOf(part.role), part.phase);
    }

    // Death: the body falls and stays as loot until it is removed. Its capsule stays, so
    // the view ray still finds the body to search it.
    EntityDeathHandler& death = root.AddComponent<EntityDeathHandler>();
    death.m_AudioSource = &source;
    // Looked up by name like the attack sounds, and likewise checked when the catalogue was read.
    for (const std::string& clip : kind.deathSounds)
        death.m_DeathAudio.m_Sounds.push_back(AudioClips::Get(clip));
    death.m_EnableDeathAnim = true;
    death.m_Animator = &animator;
    death.m_DestroyTimer = kind.corpseTime;
    // The parts that think and move are listed to be switched off at death. CreaturesSnapshot
    // relies on this when it takes a disabled brain to mean that nothing is planned.
    death.m_BehavioursToDisable = {Handle<Component>(&brain), Handle<Component>(&settings),
                                   Handle<Component>(&agent)};
    LootOnDeath& loot = root.AddComponent<LootOnDeath>();
    // The container is added here, still disabled, and LootOnDeath is given its address.
    loot.m_LootContainer = &AddCreatureLoot(root, kind);
}

// Must run before anything asks for a creature by template name. The catalogue is used without a
// null check, so a caller has to stop first if loading returned null.
void RegisterCreatureTemplates(Engine& engine, const std::shared_ptr<const CreatureCatalogue>& catalogue) {
    // Each callback keeps its own share of the catalogue and a copy of the name, so it stays
    // usable after this function returns and after the caller lets its pointer go.
    for (const CreatureKind& kind : catalogue->kinds)
        engine.RegisterTemplate(CreatureTemplateName(kind.name),
                                [catalogue, name = kind.name](SceneObject& root) {
                                    // The kind is looked up when a creature is built, not at
                                    // registration, so the callback holds no pointer into the
                                    // kinds. If the name is no longer found, the root is left
                                    // untouched.
                                    if (const CreatureKind* k = catalogue->Find(name))
                                        BuildCreature(root, *k);
                                });
}

}  // namespace cw
