#include "content/items/ItemIcons.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gl/Renderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ModelIcons.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/items/ItemDatabase.h"

namespace cw {

int BakeItemIcons(Engine& engine, Renderer& renderer, const ItemDatabase& items) {
    // A scene of its own, far below the world, lit by a light of its own; gone when the
    // level loads.
    // The models' builders may draw from the game's random generator: a windowed run must
    // play the same game as a headless one with the same seed.
    const RandomStream::State seeded = Random::GetState();
    Scene& studio = engine.CreateScene("Item Icons");
    SceneObject& sun = studio.CreateObject("Icon Light");
    Light& light = sun.AddComponent<Light>();
    light.SetType(Light::Type::Directional);
    light.SetIntensity(1.1f);
    sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
    int drawn = 0;
    const Vector3 stand{0, -5000, 0};
    for (const ItemCategory& category : items.Categories())
        for (const auto& item : category.Items()) {
            if (!item || item->WorldObject().empty() || !engine.HasTemplate(item->WorldObject())) continue;
            SceneObject* model = engine.Instantiate(item->WorldObject(), stand);
            if (!model) continue;
            if (auto* body = model->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
            if (renderer.BakeIcon(*model, ModelIcons::SpriteName(item->Name()))) {
                ModelIcons::Add(item->Name());
                ++drawn;
            }
            engine.DestroyImmediate(model);
        }
    engine.DestroyImmediate(&sun);
    Random::SetState(seeded);
    Log::Info("Item icons drawn from their models: " + std::to_string(drawn));
    return drawn;
}

}  // namespace cw
