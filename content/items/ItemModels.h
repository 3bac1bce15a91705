#pragma once
// The world models of items (content/data/models.json): each a few primitive shapes, one model
// per world object name ("Wood Pickup": a log, "Stone Axe Pickup": a handle and a stone head).
// A pickup shows its model; the held objects will start from the same models.
//
//   {"models": [{"name": "Wood Pickup", "parts": [
//       {"shape": "cylinder", "size": [0.24, 0.8, 0.24], "rotation": [0, 0, 90],
//        "colour": "#8B5A2B", "texture": "bark"}]}]}
//
// Shapes: box, sphere, cylinder, capsule, cone, each of full size 1 before "size" scales it
// (a cylinder and a cone stand along y). "position" is the part's centre, "rotation" its Euler
// angles in degrees, "texture" a name of the palette (optional).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/CatalogueReport.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cw {

class ItemDatabase;
class SceneObject;

struct ItemModelPart {
    std::string shape = "box";
    Vector3 size{1, 1, 1};
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};
    Color colour = Color::White();
    std::string texture;
};

struct ItemModel {
    std::string name;
    std::vector<ItemModelPart> parts;

    /// The centre and full size of the box around every part.
    void Bounds(Vector3& centre, Vector3& size) const;
};

using ItemModels = std::map<std::string, ItemModel, std::less<>>;

/// The models by name; empty when the report has errors.
ItemModels ParseItemModels(std::string_view json, CatalogueReport& report);
ItemModels LoadItemModels(const std::string& path, CatalogueReport& report);
/// The path of the models shipped with the game.
std::string ShippedItemModelsPath();

/// Warnings in the item catalogue's report for items whose world object has no model (their
/// pickup is a plain box of the icon's colour), and in `modelsReport` for models no item uses.
void CheckItemModels(const ItemDatabase& database, const ItemModels& models, CatalogueReport& itemsReport,
                     CatalogueReport& modelsReport);

/// A builder of `model`: called with a root object, it adds a child with a mesh and a renderer
/// per part. Every object one builder makes shares the model's materials (and all share the
/// shapes' meshes).
std::function<void(SceneObject& root)> MakeItemModelBuilder(const ItemModel& model);

}  // namespace cw
