/*
 * Puts a second camera under the player's world camera and builds one object below it for each row
 * of the spec table. BuildFirstPersonView is the entry point. It hands each spec to
 * BuildHeldObject, which adds the item component, the model, the animator with its companion, the
 * sounds and the motion, and links them through handles. The spec's kind picks the component,
 * controller and companion, so those choices have to agree. Order matters: a part is made before
 * another points to it, the layer is set once the subtree is complete, and the manager goes on
 * last.
 */
#include "content/equipment/HeldObjects.h"

#include <memory>

#include "content/equipment/FirearmTemplates.h"
#include "content/equipment/HeldObjectAnimations.h"
#include "content/equipment/ShaftTemplates.h"
#include "content/gathering/GatheringTools.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/equipment/FPAnimator.h"
#include "game/equipment/FPBow.h"
#include "game/equipment/FPBowAnimator.h"
#include "game/equipment/FPHitscan.h"
#include "game/equipment/FPHitscanAnimator.h"
#include "game/equipment/FPHitscanEventHandler.h"
#include "game/equipment/FPManager.h"
#include "game/equipment/FPMelee.h"
#include "game/equipment/FPMeleeAnimator.h"
#include "game/equipment/FPMeleeEventHandler.h"
#include "game/equipment/FPMotion.h"
#include "game/equipment/FPSpear.h"
#include "game/equipment/FPSpearAnimator.h"
#include "game/equipment/FPTorch.h"
#include "game/equipment/FPWeaponBase.h"
#include "game/gathering/FPTool.h"

namespace cw {

namespace {

// Creates the object in the parent's own scene and under its transform, so the caller gets a
// reference to place with local coordinates and has nothing to free.
SceneObject& Child(SceneObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

// Models lie along x with their working end at +x; a turn of about 80 degrees about z stands
// a tool up with its head on top. Sizes are the world's, scaled down to sit in the hand.
const std::vector<HeldObjectSpec> kSpecs = {
    {"Stone Axe", HeldObjectKind::Melee, {0.2f, -0.26f, 0.55f}, {-10, -20, 75}, 0.55f},
    {"Stone Pickaxe", HeldObjectKind::Melee, {0.2f, -0.26f, 0.55f}, {-10, -20, 75}, 0.55f},
    {"Building Plan", HeldObjectKind::Plain, {0.16f, -0.2f, 0.5f}, {10, 70, 0}, 0.55f},
    {"Torch", HeldObjectKind::Torch, {0.2f, -0.28f, 0.55f}, {-10, -10, 75}, 0.55f},
    {"Bow", HeldObjectKind::Bow, {0.1f, -0.16f, 0.55f}, {0, 0, 80}, 0.45f},
    {"Spear", HeldObjectKind::Spear, {0.22f, -0.2f, 0.35f}, {0, -85, 0}, 0.5f},
    {"Pistol", HeldObjectKind::Firearm, {0.16f, -0.17f, 0.45f}, {0, -90, 0}, 0.7f},
    {"Raw Meat", HeldObjectKind::Plain, {0.16f, -0.2f, 0.45f}, {0, 30, 0}, 0.6f},
    {"Cooked Meat", HeldObjectKind::Plain, {0.16f, -0.2f, 0.45f}, {0, 30, 0}, 0.6f},
    {"Berries", HeldObjectKind::Plain, {0.16f, -0.2f, 0.45f}, {0, 30, 0}, 0.6f},
    {"Water Bottle", HeldObjectKind::Plain, {0.16f, -0.2f, 0.45f}, {0, 0, 80}, 0.5f},
    {"Campfire", HeldObjectKind::Plain, {0.18f, -0.24f, 0.55f}, {0, 0, 0}, 0.25f},
    {"Furnace", HeldObjectKind::Plain, {0.18f, -0.24f, 0.55f}, {0, 20, 0}, 0.15f},
    {"Anvil", HeldObjectKind::Plain, {0.18f, -0.24f, 0.55f}, {0, 20, 0}, 0.2f},
    {"Storage Box", HeldObjectKind::Plain, {0.18f, -0.24f, 0.55f}, {0, 20, 0}, 0.2f},
    {"Sleeping Bag", HeldObjectKind::Plain, {0.18f, -0.24f, 0.55f}, {0, 70, 0}, 0.25f},
};

// The motion every held object shares: a little lag behind the look, a step bob, a dip on
// landing, and the poses of running (lowered and turned in), aiming (centred), climbing
// (lowered out of the way), jumping (raised) and standing at a wall (pulled back).
void ConfigureMotion(FPMotion& motion) {
    motion.m_MovementSway = {{0, 0}, true, {0.0025f, 0.0025f}, 6};
    motion.m_RotationSway = {{0, 0}, true, {0.6f, 0.6f}, 6};
    motion.m_WalkBob.m_AmountX = 0.012f;
    motion.m_WalkBob.m_AmountY = 0.008f;
    motion.m_WalkBob.m_Speed = 0.45f;
    // Aiming keeps a quarter of the walk's bob (0.003 against 0.012 sideways, 0.002 against 0.008
    // up), while running roughly doubles it.
    motion.m_AimBob.m_AmountX = 0.003f;
    motion.m_AimBob.m_AmountY = 0.002f;
    motion.m_AimBob.m_Speed = 0.35f;
    motion.m_RunBob.m_AmountX = 0.025f;
    motion.m_RunBob.m_AmountY = 0.018f;
    motion.m_RunBob.m_Speed = 0.3f;
    motion.m_LandBob.m_MaxBobDuration = 0.15f;
    motion.m_LandBob.m_MaxBobAmount = -0.08f;
    // Runs from 0.5 up to 1, whereas the displacement curve starts at 0: at the weak end the dip
    // fades to nothing but its duration factor stays at half.
    motion.m_LandBob.m_DurationCurve = AnimationCurve::Linear(0, 0.5f, 1, 1);
    motion.m_LandBob.m_DisplacementCurve = AnimationCurve::Linear(0, 0, 1, 1);
    motion.m_RunOffset.m_Position = {-0.05f, -0.06f, -0.02f};
    motion.m_RunOffset.m_Rotation = {10, -25, 10};
    // One offset serves every kind. Added to the axe's resting x of 0.2 it gives 0, the middle of
    // the view; the pistol's 0.16 ends at -0.04.
    motion.m_AimOffset.m_Position = {-0.2f, 0.06f, 0};
    motion.m_OnLadderOffset.m_Position = {0, -0.35f, -0.1f};
    motion.m_OnLadderOffset.m_Rotation = {30, 0, 0};
    motion.m_JumpOffset.m_Position = {0, 0.03f, 0};
    motion.m_JumpOffset.m_Rotation = {-5, 0, 0};
    motion.m_TooCloseOffset.m_Position = {0.02f, -0.08f, -0.2f};
    motion.m_TooCloseOffset.m_Rotation = {-20, 10, 0};
}

// The flame, its light and the burning sound at the torch's head.
void AddFlame(SceneObject& head, FPTorch& torch) {
    SceneObject& flame = Child(head, "Flame");
    ParticleSystem& fire = flame.AddComponent<ParticleSystem>();
    // Nothing burns when the object wakes; the torch component receives a handle to this system
    // below.
    fire.m_PlayOnAwake = false;
    fire.m_StartLifetime = 0.45f;
    fire.m_StartSpeed = 0.25f;
    fire.m_StartSize = 0.06f;
    fire.m_EndSizeFactor = 0.3f;
    fire.m_StartColor = Color(1, 0.62f, 0.2f, 1);
    fire.m_EndColor = Color(1, 0.25f, 0.05f, 0);
    fire.m_GravityModifier = -0.05f;
    // At 40 particles a second living 0.45 s each, about 18 are alive at once, so the cap of 60
    // does not thin the flame.
    fire.m_RateOverTime = 40;
    fire.m_ConeAngle = 12;
    fire.m_ShapeRadius = 0.02f;
    fire.m_MaxParticles = 60;
    auto material = MakeMaterial("Torch Flame", Color(1, 0.7f, 0.3f, 1), "Particles");
    material->SetMainTexture("particle");
    material->SetFloat("_Additive", 1);
    material->SetRenderMode(Material::RenderMode::Transparent);
    fire.m_Material = material;
    // A glowing core so the flame reads even in a still frame.
    SceneObject& core = Child(flame, "Core");
    // The head hangs under the scaled mesh, so lengths here shrink with it: at the torch's scale
    // of 0.55 this 0.03 becomes about 0.017 in the view.
    core.GetTransform().SetLocalPosition({0, 0.03f, 0});
    core.GetTransform().SetLocalScale({0.05f, 0.08f, 0.05f});
    core.AddComponent<MeshFilter>(Primitives::Sphere(0.5f, 12));
    core.AddComponent<MeshRenderer>(MakeMaterial("Torch Flame Core", Color(1, 0.72f, 0.25f, 1), "Unlit"));
    torch.m_MainSystem = Handle<ParticleSystem>(&fire);

    SceneObject& glow = Child(head, "Light");
    glow.GetTransform().SetLocalPosition({0, 0.05f, 0});
    Light& light = glow.AddComponent<Light>();
    light.SetType(Light::Type::Point);
    light.SetColor(Color(1, 0.66f, 0.35f, 1));
    // Intensity and range start at zero so that an unlit torch casts no light. The burning values,
    // 2 and 10, are kept in the torch's own fields below.
    light.SetIntensity(0);
    light.SetRange(0);
    torch.m_Light = Handle<Light>(&light);
    torch.m_LightIntensity = 2;
    torch.m_LightRange = 10;
    torch.m_IntensityNoise = 0.6f;

    // The sound is optional: without the clip there is no source, and the torch's audio handle and
    // volume keep their defaults. With it, the source starts at volume 0 and the level of 0.35
    // goes to the torch.
    if (AudioClips::Has("torch_burn_loop")) {
        AudioSource& source = head.AddComponent<AudioSource>();
        source.SetClip(AudioClips::Get("torch_burn_loop"));
        source.SetLoop(true);
        source.SetVolume(0);
        torch.m_AudioSource = Handle<AudioSource>(&source);
        torch.m_Volume = 0.35f;
    }
}

// Returns a base reference, but callers depend on the concrete type: BuildHeldObject casts a Torch
// result to FPTorch without a check and finds tools and guns by dynamic_cast. Changing the class
// for a kind means checking those casts, and AddSounds too.
FPObject& AddObjectComponent(SceneObject& object, HeldObjectKind kind) {
    switch (kind) {
        case HeldObjectKind::Melee: {
            // Every melee item held is a gathering tool; its purposes follow the item.
            FPMelee& melee = object.AddComponent<FPTool>();
            // Reach covers the view ray's length: the swing strikes what the crosshair rests on.
            melee.m_MaxReach = 2.5f;
            melee.m_UseWhileNearObjects = true;
            melee.m_EventHandler = Handle<FPMeleeEventHandler>(&object.AddComponent<FPMeleeEventHandler>());
            return melee;
        }
        case HeldObjectKind::Bow: {
            FPBow& bow = object.AddComponent<FPBow>();
            bow.m_ArrowTemplate = kArrowProjectileTemplate;
            bow.m_ArrowItem = "Arrow";
            // Clears the held objects' bit, so the models right in front of the eye are not among
            // the layers a shot can meet.
            bow.m_Mask = Layers::kAll & ~Layers::Bit(kFirstPersonLayer);
            return bow;
        }
        case HeldObjectKind::Spear: {
            FPSpear& spear = object.AddComponent<FPSpear>();
            spear.m_SpearTemplate = kSpearProjectileTemplate;
            spear.m_Mask = Layers::kAll & ~Layers::Bit(kFirstPersonLayer);
            return spear;
        }
        case HeldObjectKind::Firearm: {
            FPHitscan& gun = object.AddComponent<FPHitscan>();
            gun.m_AmmoItem = "Ammunition";
            gun.m_ReloadDuration = kFirearmReloadLength;
            // Besides the held objects, the ejected cases are left out, so that one still in the
            // air does not stop a bullet.
            gun.m_Mask = Layers::kAll & ~(Layers::Bit(kFirstPersonLayer) | Layers::Bit(kShellLayer));
            gun.m_Tracer = kBulletTracerTemplate;
            gun.m_ShellTemplate = kPistolShellTemplate;
            // The case leaves on the slide's animation event, not with the ray.
            gun.m_ShellSpawnMethod = FPHitscan::ShellSpawnMethod::OnAnimationEvent;
            gun.m_AnimEventHandler =
                Handle<FPHitscanEventHandler>(&object.AddComponent<FPHitscanEventHandler>());
            // AddMuzzle places the flash at this same offset, so changing it moves the tracer and
            // the flash together.
            gun.m_TracerOffset = {0, 0.03f, 0.2f};
            gun.m_ShellSpawnOffset = {0.03f, 0.04f, 0.05f};
            gun.m_ShellSpawnVelocity = {1.5f, 1.2f, 0.2f};
            return gun;
        }
        case HeldObjectKind::Torch:
            return object.AddComponent<FPTorch>();
        case HeldObjectKind::Plain:
            break;
    }
    // Plain items end up here, and so would a kind added to the enum without a case of its own.
    return object.AddComponent<FPObject>();
}

// The animator companion of `kind`, with its camera kicks.
FPAnimator& AddCompanion(SceneObject& object, HeldObjectKind kind) {
    switch (kind) {
        case HeldObjectKind::Melee: {
            FPMeleeAnimator& melee = object.AddComponent<FPMeleeAnimator>();
            // A swing that lands kicks the camera harder than one that only cuts the air, 5
            // against 2.
            melee.m_MeleeWooshShake.m_Magnitude = 2;
            melee.m_MeleeHitShake.m_Magnitude = 5;
            return melee;
        }
        case HeldObjectKind::Bow: {
            FPBowAnimator& bow = object.AddComponent<FPBowAnimator>();
            bow.m_ReleaseShake.m_Magnitude = 3;
            return bow;
        }
        case HeldObjectKind::Spear: {
            FPSpearAnimator& spear = object.AddComponent<FPSpearAnimator>();
            spear.m_ThrowShake.m_Magnitude = 4;
            return spear;
        }
        case HeldObjectKind::Firearm: {
            FPHitscanAnimator& gun = object.AddComponent<FPHitscanAnimator>();
            gun.m_FireShake.m_Magnitude = 3;
            return gun;
        }
        case HeldObjectKind::Plain:
        case HeldObjectKind::Torch:
            break;
    }
    // The torch has its own item component but shares the base companion with plain items, and
    // neither gets a camera kick here. BuildHeldObject sets the animator handle for whichever
    // companion comes back.
    return object.AddComponent<FPAnimator>();
}

// Fills `player` with the named clip when the game ships it.
void AddClip(SoundPlayer& player, const char* clip) {
    // A missing clip adds nothing, so the list may stay empty but gains no null entry from here.
    if (AudioClips::Has(clip)) player.m_Sounds.push_back(AudioClips::Get(clip));
}

// The ranged weapons' own sounds, played on a source on the held object.
void AddSounds(SceneObject& object, FPObject& held, HeldObjectKind kind) {
    // The other kinds leave without a source from here; the torch gets its looping one in
    // AddFlame.
    if (kind != HeldObjectKind::Bow && kind != HeldObjectKind::Spear && kind != HeldObjectKind::Firearm)
        return;
    AudioSource& source = object.AddComponent<AudioSource>();
    // One source serves the whole weapon: the gun's shot and its event handler's sounds both play
    // through this handle.
    const Handle<AudioSource> handle(&source);
    if (auto* bow = dynamic_cast<FPBow*>(&held)) {
        bow->m_AudioSource = handle;
        AddClip(bow->m_StretchAudio, "bow_stretch");
        AddClip(bow->m_ReleaseAudio, "bow_release");
    } else if (auto* spear = dynamic_cast<FPSpear*>(&held)) {
        spear->m_AudioSource = handle;
        AddClip(spear->m_ThrowAudio, "spear_throw");
    } else if (auto* gun = dynamic_cast<FPHitscan*>(&held)) {
        gun->m_AudioSource = handle;
        AddClip(gun->m_FireAudio, "gunshot");
        // The handle was filled in AddObjectComponent, so this has to run after it. If it is
        // empty, only the handler's sounds are skipped and the shot keeps its clip.
        if (FPHitscanEventHandler* handler = gun->m_AnimEventHandler.Get()) {
            handler->m_AudioSource = handle;
            handler->m_Volume = 0.6f;
            if (AudioClips::Has("dry_fire")) handler->m_Sounds.push_back(AudioClips::Get("dry_fire"));
        }
    }
}

// A short bright burst at the pistol's muzzle; cases leave from the model beside it.
void AddMuzzle(SceneObject& model, FPHitscan& gun) {
    // The muzzle hangs under Model, the transform the clips move, so the flash follows the gun
    // through recoil and reload.
    SceneObject& muzzle = Child(model, "Muzzle");
    // Model sits above the mesh's turn and scale, so the offset is in unscaled view axes. With the
    // pistol resting at z 0.45, the muzzle lies at 0.65 from the eye.
    muzzle.GetTransform().SetLocalPosition(gun.m_TracerOffset);
    muzzle.GetTransform().SetLocalEulerAngles({90, 0, 0});  // the burst's up axis along the barrel
    ParticleSystem& flash = muzzle.AddComponent<ParticleSystem>();
    flash.m_PlayOnAwake = false;
    flash.m_Looping = false;
    flash.m_Duration = 0.05f;
    // No steady stream: each play emits only the burst of 8. The cap of 16 leaves room for a
    // second burst while the first is still fading.
    flash.m_RateOverTime = 0;
    flash.m_Burst = 8;
    flash.m_MaxParticles = 16;
    flash.m_StartLifetime = 0.06f;
    flash.m_StartSpeed = 1.5f;
    flash.m_StartSize = 0.05f;
    flash.m_EndSizeFactor = 0.2f;
    flash.m_StartColor = Color(1, 0.85f, 0.4f, 1);
    flash.m_EndColor = Color(1, 0.4f, 0.1f, 0);
    flash.m_ConeAngle = 20;
    auto material = MakeMaterial("Muzzle Flash", Color(1, 0.8f, 0.4f, 1), "Particles");
    material->SetMainTexture("particle");
    material->SetFloat("_Additive", 1);
    material->SetRenderMode(Material::RenderMode::Transparent);
    flash.m_Material = material;
    gun.m_MuzzleFlash = Handle<ParticleSystem>(&flash);
    gun.m_WeaponRoot = Handle<SceneObject>(&model);
}

// Nests four transforms so that the movers do not overwrite each other: the object holds the
// spec's resting position, Pivot is there for the procedural motion, Model takes the animation
// clips, and Mesh carries the spec's turn and scale. Putting the spec's turn on Model instead
// would let the clips replace it.
void BuildHeldObject(SceneObject& equipment, const HeldObjectSpec& spec, const ItemModels& models) {
    SceneObject& object = Child(equipment, spec.item);
    object.GetTransform().SetLocalPosition(spec.position);
    FPObject& held = AddObjectComponent(object, spec.kind);
    held.m_ObjectName = spec.item;
    // Only melee kinds yield an FPTool, and its setup is chosen by item name, so the axe and the
    // pickaxe differ here although they share a kind.
    if (auto* tool = dynamic_cast<FPTool*>(&held)) ConfigureGatheringTool(*tool, spec.item);
    // The same 60 degrees that BuildFirstPersonView gives the first-person camera; keep the two in
    // step.
    held.m_TargetFOV = 60;

    SceneObject& pivot = Child(object, "Pivot");
    SceneObject& model = Child(pivot, "Model");
    SceneObject& mesh = Child(model, "Mesh");
    mesh.GetTransform().SetLocalEulerAngles(spec.euler);
    mesh.GetTransform().SetLocalScale(Vector3{spec.scale, spec.scale, spec.scale});
    // Models are keyed by the pickup's name, so "Stone Axe" looks up "Stone Axe Pickup". When
    // there is no such entry the mesh stays empty, but the object still gets all its components
    // and can be equipped.
    if (const auto it = models.find(spec.item + " Pickup"); it != models.end())
        MakeItemModelBuilder(it->second)(mesh);
    if (spec.kind == HeldObjectKind::Torch) {
        SceneObject& head = Child(mesh, "Head");
        // A point near the working end of the model, in the mesh's unscaled units: at scale 0.55
        // it lies about 0.2 from the mesh's origin.
        head.GetTransform().SetLocalPosition({0.36f, 0, 0});
        // Undoes the mesh's 75 degree turn about z, which would otherwise lay the flame over on
        // its side.
        head.GetTransform().SetLocalEulerAngles({0, 0, -spec.euler.z});  // the flame rises up the view
        // The unchecked cast holds because AddObjectComponent returns an FPTorch for the Torch
        // kind.
        AddFlame(head, static_cast<FPTorch&>(held));
    }

    if (auto* gun = dynamic_cast<FPHitscan*>(&held)) AddMuzzle(model, *gun);

    Animator& animator = object.AddComponent<Animator>(HeldObjectController(spec.kind));
    // The controller is shared by all objects of a kind, but each has its own Animator, and this
    // line ties that one to its own model.
    animator.SetPoseTarget(&model.GetTransform());
    FPAnimator& companion = AddCompanion(object, spec.kind);
    companion.m_Animator = Handle<Animator>(&animator);
    AddSounds(object, held, spec.kind);

    FPMotion& motion = object.AddComponent<FPMotion>();
    motion.m_Pivot = Handle<SceneObject>(&pivot);
    motion.m_Model = Handle<SceneObject>(&model);
    ConfigureMotion(motion);
    // Has to come after the flame, muzzle and mesh exist, because it reaches only children already
    // there. A child added later would miss the layer, so the world camera would draw it and the
    // first-person camera would not.
    object.SetLayerRecursively(kFirstPersonLayer);
}

}  // namespace

const std::vector<HeldObjectSpec>& HeldObjectSpecs() {
    return kSpecs;
}

// Returns null before changing anything when the camera is missing. Each successful call adds
// another camera and another set of objects, so call it once per player.
SceneObject* BuildFirstPersonView(SceneObject& player, const ItemModels& models) {
    SceneObject* eye = player.FindDescendant(GameController::kWorldCameraName);
    Camera* world = eye ? eye->GetComponent<Camera>() : nullptr;
    if (!world) return nullptr;
    Layers::SetLayerName(kFirstPersonLayer, kFirstPersonLayerName);
    // Only this layer's bit is cleared and the rest of the mask is kept. Without it the held
    // objects would be drawn twice, once by each camera.
    world->SetCullingMask(world->CullingMask() & ~Layers::Bit(kFirstPersonLayer));

    SceneObject& view = Child(*eye, kFirstPersonCameraName);
    Camera& camera = view.AddComponent<Camera>();
    // A higher depth draws later, so this camera paints over the finished world picture.
    camera.SetDepth(world->Depth() + 1);
    // Keeps the world's colours but drops its depth values, so a wall nearer than the held object
    // cannot cut into it.
    camera.SetClearFlags(Camera::ClearFlags::DepthOnly);
    camera.SetCullingMask(Layers::Bit(kFirstPersonLayer));
    // Held objects rest 0.35 to 0.55 from the eye and come closer when pulled back, so the near
    // plane is very small; the far plane can be short, as nothing else is on this layer.
    camera.SetNearClipPlane(0.01f);
    camera.SetFarClipPlane(10);
    camera.SetFieldOfView(60);

    SceneObject& equipment = Child(view, kEquipmentName);
    // The held objects go in before the manager, so that it finds them when it wakes.
    for (const HeldObjectSpec& spec : kSpecs) BuildHeldObject(equipment, spec, models);
    FPManager& manager = equipment.AddComponent<FPManager>();
    manager.m_WorldCamera = Handle<Camera>(world);
    manager.m_FPCamera = Handle<Camera>(&camera);
    // Takes the field of view the world camera has at this moment as the normal one, so the view
    // must be built before anything zooms that camera.
    manager.m_NormalFOV = world->FieldOfView();
    return &equipment;
}

}  // namespace cw
