/*
 * Reads item models from JSON, cross-checks them with the item database and turns a model into
 * scene objects. Reading is all or nothing: one error in the report empties the result. A part's
 * size, rotation and position are applied in the same order when its bounds are measured and when
 * it is built, so the two must be changed together. Meshes are shared by all builders, materials
 * only by the objects of one builder.
 */
#include "content/items/ItemModels.h"

#include <algorithm>
#include <memory>

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/ContentData.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {

// Keep this list in step with the map in UnitMesh and the error text in ReadItemModels. A shape
// listed here but missing from the map would pass the check and be drawn as a box.
constexpr const char* kShapes[] = {"box", "sphere", "cylinder", "capsule", "cone"};

// One mesh of full size 1 per shape, shared by every model.
std::shared_ptr<Mesh> UnitMesh(const std::string& shape) {
    // Built on the first call and kept until the program ends. The round shapes take a radius of
    // 0.5, which makes them 1 across, so a part's size can be used directly as its scale.
    static const std::map<std::string, std::shared_ptr<Mesh>> meshes = {
        {"box", Primitives::Box(Vector3::One())},        {"sphere", Primitives::Sphere(0.5f, 16)},
        {"cylinder", Primitives::Cylinder(0.5f, 1, 12)}, {"capsule", Primitives::Capsule(0.5f, 1, 12)},
        {"cone", Primitives::Cone(0.5f, 1, 12)},
    };
    const auto it = meshes.find(shape);
    return it == meshes.end() ? meshes.at("box") : it->second;
}

ItemModels ReadItemModels(const Json& root, CatalogueReport& report) {
    ItemModels models;
    const CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    file.CheckKnown({"models"});
    file.EachEntry(
        "models", "model",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "parts"});
            ItemModel model;
            e.NonEmptyText("name", model.name, Need::Required);
            e.Each(
                "parts",
                [&](const CatalogueEntry& p, size_t) {
                    p.CheckKnown({"shape", "size", "position", "rotation", "colour", "texture"});
                    ItemModelPart part;
                    // The shape is compared only if a text was read; otherwise a missing shape
                    // would also be reported as unknown.
                    if (p.Text("shape", part.shape, Need::Required) &&
                        std::none_of(std::begin(kShapes), std::end(kShapes),
                                     [&](const char* s) { return part.shape == s; }))
                        p.Error("shape", "unknown shape \"" + part.shape +
                                             "\" (box, sphere, cylinder, capsule or cone)");
                    // Zero and negative sides are refused, exactly 10 is allowed. As with the
                    // shape, the range is tested only after a successful read.
                    if (p.Vector("size", part.size, Need::Required) &&
                        (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0 || part.size.x > 10 ||
                         part.size.y > 10 || part.size.z > 10))
                        p.Error("size", "each side must lie in (0, 10] metres");
                    p.Vector("position", part.position);
                    p.Vector("rotation", part.rotation);
                    p.Colour("colour", part.colour);
                    p.Text("texture", part.texture);
                    // Added even after an error, so a model whose only part is faulty is not also
                    // reported as having no parts.
                    model.parts.push_back(part);
                },
                Need::Required);
            // The Find keeps a model without the "parts" member from being reported twice, since
            // that member is already required above.
            if (model.parts.empty() && e.Find("parts")) e.Error("parts", "a model needs at least one part");
            // emplace leaves the first model of a name in place and returns false for the second.
            // A model without a name is not stored; its missing name has been reported by then.
            if (!model.name.empty() && !models.emplace(model.name, model).second)
                e.Error("name", "the model \"" + model.name + "\" is defined twice");
        },
        Need::Required);
    if (report.HasErrors()) models.clear();
    return models;
}

}  // namespace

void ItemModel::Bounds(Vector3& centre, Vector3& size) const {
    Vector3 low(0, 0, 0), high(0, 0, 0);
    bool first = true;
    for (const ItemModelPart& part : parts) {
        const Quaternion turn = Quaternion::Euler(part.rotation);
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of corner choose the side on x, y and z: corner 5 is binary 101,
            // giving +x, -y, +z.
            const Vector3 local((corner & 1 ? 0.5f : -0.5f) * part.size.x,
                                (corner & 2 ? 0.5f : -0.5f) * part.size.y,
                                (corner & 4 ? 0.5f : -0.5f) * part.size.z);
            // A part of size (0.24, 0.8, 0.24) turned 90 degrees about z thus spans about 0.8 in x
            // and 0.24 in y.
            const Vector3 p = part.position + turn * local;
            // The first corner replaces the starting zeros. Otherwise the box would always include
            // the origin, even for a model placed away from it.
            low = first ? p : Vector3::Min(low, p);
            high = first ? p : Vector3::Max(high, p);
            first = false;
        }
    }
    centre = (low + high) * 0.5f;
    size = high - low;
}

ItemModels ParseItemModels(std::string_view text, CatalogueReport& report) {
    Json root;
    if (!ParseCatalogueJson(text, report, root)) return {};
    return ReadItemModels(root, report);
}

ItemModels LoadItemModels(const std::string& path, CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return {};
    return ReadItemModels(root, report);
}

std::string ShippedItemModelsPath() {
    return ContentDataPath("models.json");
}

void CheckItemModels(const ItemDatabase& database, const ItemModels& models, CatalogueReport& itemsReport,
                     CatalogueReport& modelsReport) {
    // Starts with each model unused; the walk over the items marks those it finds, and the last
    // loop warns about the rest.
    std::map<std::string, bool, std::less<>> used;
    for (const auto& [name, model] : models) used[name] = false;
    for (size_t c = 0; c < database.Categories().size(); ++c) {
        const auto& items = database.Categories()[c].Items();
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string& object = items[i]->WorldObject();
            // An item without a world object needs no model, so it gets no warning.
            if (object.empty()) continue;
            if (const auto it = used.find(object); it != used.end()) {
                it->second = true;
                continue;
            }
            CatalogueProblem p;
            p.severity = CatalogueSeverity::Warning;
            p.item = items[i]->Name();
            // Built from the indices, since the database does not carry positions in the file: the
            // third item of the first category is categories[0].items[2].
            p.location = "categories[" + std::to_string(c) + "].items[" + std::to_string(i) + "]";
            p.field = "worldObject";
            p.message =
                "the world object \"" + object + "\" has no model in models.json; its pickup is a plain box";
            itemsReport.problems.push_back(std::move(p));
        }
    }
    for (const auto& [name, isUsed] : used) {
        if (isUsed) continue;
        CatalogueProblem p;
        p.severity = CatalogueSeverity::Warning;
        p.kind = "model";
        p.item = name;
        p.message = "no item has this world object";
        modelsReport.problems.push_back(std::move(p));
    }
}

std::function<void(SceneObject& root)> MakeItemModelBuilder(const ItemModel& model) {
    // Made once per builder, in part order, so materials[i] belongs to parts[i] in the function
    // below.
    std::vector<std::shared_ptr<Material>> materials;
    for (size_t i = 0; i < model.parts.size(); ++i) {
        materials.push_back(MakeMaterial(model.name + " " + std::to_string(i), model.parts[i].colour));
        materials.back()->SetMainTexture(model.parts[i].texture);
    }
    // Captures copies of the model and of the material pointers, so the builder stays usable after
    // the caller's model is gone.
    return [model, materials](SceneObject& root) {
        Scene& scene = root.GetScene();
        for (size_t i = 0; i < model.parts.size(); ++i) {
            const ItemModelPart& part = model.parts[i];
            SceneObject& child = scene.CreateObject(model.name + " Part", &root.GetTransform());
            // These are local values, so the parts follow the root's own position, rotation and
            // scale.
            child.GetTransform().SetLocalPosition(part.position);
            child.GetTransform().SetLocalEulerAngles(part.rotation);
            child.GetTransform().SetLocalScale(part.size);
            child.AddComponent<MeshFilter>(UnitMesh(part.shape));
            child.AddComponent<MeshRenderer>(materials[i]);
        }
    };
}

}  // namespace cw
