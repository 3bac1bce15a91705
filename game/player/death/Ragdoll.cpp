/*
 * Gathers the rigid bodies of a rig once and switches them together between kinematic and
 * physics-driven, along with their layer. Awake ends in Disable, so the rig starts out animated.
 */
#include "game/player/death/Ragdoll.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace cw {

void Ragdoll::BoneToReparent::Reparent() const {
    if (m_Bone) m_Bone->SetParent(m_NewParent, true);
}

void Ragdoll::Awake() {
    m_Bones.clear();
    // The pelvis is held back here and added last, so it is in the list once.
    for (Rigidbody* body : GameObject().GetComponentsInChildren<Rigidbody>(true))
        if (body != m_Pelvis.Get()) m_Bones.emplace_back(body);
    if (m_Pelvis) m_Bones.push_back(m_Pelvis);
    Disable();
}

void Ragdoll::SetBones(bool kinematic, const std::string& layer) {
    const int number = Layers::NameToLayer(layer);
    for (const auto& bone : m_Bones) {
        Rigidbody* body = bone.Get();
        if (!body) continue;
        body->SetIsKinematic(kinematic);
        // A negative number means the layer name is unknown; the bone then keeps its layer.
        if (number >= 0) body->GameObject().SetLayer(number);
    }
}

void Ragdoll::Enable() {
    SetBones(false, m_RagdollLayer);
    for (const BoneToReparent& entry : m_BonesToReparent) entry.Reparent();
    m_Physical = true;
}

void Ragdoll::Disable() {
    SetBones(true, m_NormalLayer);
    m_Physical = false;
}

}  // namespace cw
