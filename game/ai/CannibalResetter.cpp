/*
 * Empties a container and fills it again from the template, so whatever else was put under it goes
 * too at each reset.
 */
#include "game/ai/CannibalResetter.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace cw {

void CannibalResetter::Start() {
    ResetCannibals();
}

void CannibalResetter::Update() {
    if (Input::GetKeyDown(KeyCode::O)) ResetCannibals();
}

void CannibalResetter::ResetCannibals() {
    SceneObject* containerObject = m_Container.Get();
    // Without a container nothing is removed or made.
    if (!containerObject) return;
    Transform* container = &containerObject->GetTransform();
    Engine& engine = GameObject().GetScene().GetEngine();
    for (Transform* child : container->Children()) engine.Destroy(&child->GameObject());
    // A point that no longer exists is skipped, so there can be fewer clones than points.
    for (const Handle<SceneObject>& point : m_SpawnPoints)
        if (const SceneObject* at = point.Get())
            engine.Instantiate(m_CannibalTemplate, at->GetTransform().Position(),
                               at->GetTransform().Rotation(), container);
}

}  // namespace cw
