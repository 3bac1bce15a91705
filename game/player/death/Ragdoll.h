#pragma once
// Turns a rigged body between animated (kinematic bones on the hit-box layer) and physical
// (bones moved by physics on the ragdoll layer). The bones are the rigid bodies below the
// body's root, then the pelvis.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class Rigidbody;
class Transform;

class Ragdoll : public Component {
public:
    struct BoneToReparent {
        Transform* m_Bone = nullptr;
        Transform* m_NewParent = nullptr;
        /// Moves the bone under its new parent, keeping where it is in the world.
        void Reparent() const;
    };

    // Configured.
    Handle<Rigidbody> m_Pelvis;
    std::string m_NormalLayer = "Hitbox";
    std::string m_RagdollLayer = "Default";
    std::vector<BoneToReparent> m_BonesToReparent;

    void Awake() override;
    /// Physics moves the bones; the listed bones change parent (not undone by Disable).
    void Enable();
    /// The bones follow the body again.
    void Disable();

    const std::vector<Handle<Rigidbody>>& Bones() const { return m_Bones; }
    bool IsEnabled() const { return m_Physical; }

private:
    void SetBones(bool kinematic, const std::string& layer);

    std::vector<Handle<Rigidbody>> m_Bones;
    bool m_Physical = false;
};

}  // namespace cw
