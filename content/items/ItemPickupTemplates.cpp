#include "content/items/ItemPickupTemplates.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "game/items/ItemDatabase.h"
#include "game/stations/ItemPickup.h"

namespace cw {

namespace {
// About the size of a bundle of sticks; light enough to be thrown.
constexpr float kPickupSize = 0.3f;
constexpr float kPickupMass = 1.0f;
}  // namespace

void RegisterItemPickupTemplates(Engine& engine, const ItemDatabase& database) {
    for (const auto& category : database.Categories()) {
        for (const auto& item : category.Items()) {
            const std::string& templateName = item->WorldObject();
            if (templateName.empty() || engine.HasTemplate(templateName)) continue;
            engine.RegisterTemplate(templateName, [itemName = item->Name()](SceneObject& root) {
                root.AddComponent<BoxCollider>().SetSize({kPickupSize, kPickupSize, kPickupSize});
                root.AddComponent<Rigidbody>().SetMass(kPickupMass);
                root.AddComponent<ItemPickup>().m_DefaultItem = itemName;
            });
        }
    }
}

}  // namespace cw
