#include "content/items/ItemPickupTemplates.h"

#include <algorithm>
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
// Wood, stone and cloth grip the ground: a thrown item stays on a hill where it lands instead
// of sliding down a slope of a few degrees (with the ground's 0.5 the pair grips at 0.5).
constexpr float kPickupFriction = 1.0f;
// A collider thinner than this would let a fast throw pass through the ground.
constexpr float kThinnestSide = 0.06f;

ItemModel PlainBox(const ItemData& item) {
    ItemModel box;
    box.name = item.WorldObject();
    ItemModelPart part;
    part.size = {kPickupSize, kPickupSize, kPickupSize};
    part.colour = item.Icon().IsSet() ? item.Icon().m_Color : Color::Gray();
    box.parts.push_back(part);
    return box;
}
}  // namespace

void RegisterItemPickupTemplates(Engine& engine, const ItemDatabase& database, const ItemModels& models) {
    for (const auto& category : database.Categories()) {
        for (const auto& item : category.Items()) {
            const std::string& templateName = item->WorldObject();
            if (templateName.empty() || engine.HasTemplate(templateName)) continue;
            const auto found = models.find(templateName);
            const ItemModel model = found != models.end() ? found->second : PlainBox(*item);
            Vector3 centre, size;
            model.Bounds(centre, size);
            size = Vector3::Max(size, {kThinnestSide, kThinnestSide, kThinnestSide});
            engine.RegisterTemplate(templateName,
                                    [itemName = item->Name(), build = MakeItemModelBuilder(model), centre,
                                     size](SceneObject& root) {
                                        build(root);
                                        BoxCollider& collider = root.AddComponent<BoxCollider>();
                                        collider.SetCenter(centre);
                                        collider.SetSize(size);
                                        collider.SetFriction(kPickupFriction);
                                        root.AddComponent<Rigidbody>().SetMass(kPickupMass);
                                        root.AddComponent<ItemPickup>().m_DefaultItem = itemName;
                                    });
        }
    }
}

}  // namespace cw
