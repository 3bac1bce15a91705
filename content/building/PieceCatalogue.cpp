/*
 * Reads the piece catalogue from JSON into a PieceCatalogue, collecting errors in a report instead
 * of stopping at the first bad value. ParsePieceCatalogue and LoadPieceCatalogue differ in where
 * the text comes from; both end in Read, which fills the catalogue entry by entry through
 * ReadPiece. Only when that pass left no errors does CrossCheck compare names between pieces,
 * materials, categories and items. The caller gets a complete catalogue or null, never a partly
 * valid one.
 */
#include "content/building/PieceCatalogue.h"

#include <algorithm>
#include <set>

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {

// Largest side of a box or part. The messages in ReadBox and ReadPart spell the limit out as 50,
// so they have to change along with it.
constexpr float kMaxSize = 50;

// Used in both directions, by ParseBuildingSpace and BuildingSpaceName; a space missing here could
// neither be read from the file nor be named.
const std::pair<const char*, BuildingSpace> kSpaces[] = {
    {"None", BuildingSpace::None},
    {"Foundation", BuildingSpace::Foundation},
    {"Pillar", BuildingSpace::Pillar},
    {"Wall", BuildingSpace::Wall},
    {"Floor", BuildingSpace::Floor},
    {"Roof", BuildingSpace::Roof},
    {"OuterStairs", BuildingSpace::OuterStairs},
    {"InnerStairs", BuildingSpace::InnerStairs},
    {"Door", BuildingSpace::Door},
    {"Window", BuildingSpace::Window},
};

void ReadSpace(const CatalogueEntry& e, const char* key, BuildingSpace& out) {
    std::string text;
    if (!e.Text(key, text)) return;
    if (!ParseBuildingSpace(text, out)) e.Error(key, "'" + text + "' is not a building space");
}

// Returns whether the key held a box at all, not whether the box was valid. A bad side is reported
// as an error, which makes Read drop the whole catalogue, so callers may store the box regardless.
bool ReadBox(const CatalogueEntry& e, const char* key, PieceBox& out, Need need) {
    bool read = false;
    e.Child(
        key,
        [&](const CatalogueEntry& b) {
            b.CheckKnown({"center", "size"});
            b.Vector("center", out.m_Center, Need::Required);
            if (b.Vector("size", out.m_Size, Need::Required)) {
                // The range test is negated as a whole so that a NaN fails too. Each bad side
                // gives its own error: a size with sides 0 and 60 gives two.
                for (int i = 0; i < 3; ++i)
                    if (!(out.m_Size[i] > 0 && out.m_Size[i] <= kMaxSize))
                        b.Error("size", "each side must lie in (0, 50]");
            }
            read = true;
        },
        need);
    return read;
}

void ReadPart(const CatalogueEntry& part, PiecePart& pp) {
    part.CheckKnown({"center", "size", "rotation", "material"});
    part.Vector("center", pp.center, Need::Required);
    if (part.Vector("size", pp.size, Need::Required))
        for (int i = 0; i < 3; ++i)
            if (!(pp.size[i] > 0 && pp.size[i] <= kMaxSize))
                part.Error("size", "each side must lie in (0, 50]");
    part.Vector("rotation", pp.rotation);
    part.NonEmptyText("material", pp.material, Need::Required);
}

void ReadPiece(const CatalogueEntry& e, PieceDefinition& p) {
    e.CheckKnown({"name", "category", "placeable", "materials", "health", "box", "stabilityBox",
                  "terrainProbe", "neededSpace", "occupies", "requiresSockets", "checkStability",
                  "outOfGroundHeight", "parts", "sockets", "door"});
    e.NonEmptyText("name", p.name, Need::Required);
    e.Text("category", p.category);
    e.Flag("placeable", p.placeable);
    e.Each("materials", [&](const CatalogueEntry& m, size_t) {
        m.CheckKnown({"name", "amount"});
        RequiredItem r;
        m.NonEmptyText("name", r.m_Name, Need::Required);
        m.Int("amount", r.m_Amount, Need::Required, 1, 10000);
        p.materials.push_back(r);
    });
    e.Float("health", p.health, Need::Optional, 1, 100000);
    ReadBox(e, "box", p.box, Need::Required);
    // One variable serves both optional boxes. A value left from the first cannot pass unnoticed
    // into the second, because centre and size are both required and a gap is an error.
    PieceBox box;
    if (ReadBox(e, "stabilityBox", box, Need::Optional)) p.stabilityBox = box;
    if (ReadBox(e, "terrainProbe", box, Need::Optional)) p.terrainProbe = box;
    ReadSpace(e, "neededSpace", p.neededSpace);
    std::vector<std::string> occupies;
    if (e.Texts("occupies", occupies))
        for (const std::string& text : occupies) {
            BuildingSpace space;
            if (ParseBuildingSpace(text, space))
                p.occupies.push_back(space);
            else
                e.Error("occupies", "'" + text + "' is not a building space");
        }
    e.Flag("requiresSockets", p.requiresSockets);
    e.Flag("checkStability", p.checkStability);
    e.Float("outOfGroundHeight", p.outOfGroundHeight, Need::Optional, 0, 20);
    e.Each(
        "parts",
        [&](const CatalogueEntry& part, size_t) {
            PiecePart pp;
            ReadPart(part, pp);
            p.parts.push_back(pp);
        },
        Need::Required);
    e.Each("sockets", [&](const CatalogueEntry& s, size_t) {
        s.CheckKnown({"position", "radius", "accepts"});
        PieceSocket socket;
        s.Vector("position", socket.position, Need::Required);
        s.Float("radius", socket.radius, Need::Optional, 0.05f, 10);
        s.Each(
            "accepts",
            [&](const CatalogueEntry& a, size_t) {
                a.CheckKnown({"piece", "offset", "rotation"});
                PieceSocketOffset o;
                a.NonEmptyText("piece", o.piece, Need::Required);
                a.Vector("offset", o.offset, Need::Required);
                a.Vector("rotation", o.rotation);
                socket.accepts.push_back(o);
            },
            Need::Required);
        p.sockets.push_back(socket);
    });
    // The door is optional: without the key p.door stays empty, which BuildPiece takes as a piece
    // with no door.
    e.Child("door", [&](const CatalogueEntry& d) {
        d.CheckKnown({"leaf", "hinge", "openRotation", "animationSpeed"});
        PieceDoor door;
        d.Child(
            "leaf", [&](const CatalogueEntry& leaf) { ReadPart(leaf, door.leaf); }, Need::Required);
        d.Vector("hinge", door.hinge, Need::Required);
        d.Vector("openRotation", door.openRotation);
        d.Float("animationSpeed", door.animationSpeed, Need::Optional, 0.1f, 100);
        p.door = door;
    });
}

// What needs the whole file or the item database: names of sockets, materials, categories.
void CrossCheck(const CatalogueEntry& file, PieceCatalogue& c, const ItemDatabase* items) {
    // Names are gathered in a pass of their own, so that a socket may accept a piece defined
    // further down the file, or its own piece.
    std::set<std::string> names;
    file.EachEntry("pieces", "piece", [&](const CatalogueEntry& e, size_t i) {
        // Entry i matches pieces[i] because Read adds one piece for each entry it visits, even one
        // with errors; the test keeps the index in range should that ever change.
        if (i >= c.pieces.size()) return;
        const PieceDefinition& p = c.pieces[i];
        if (!names.insert(p.name).second) e.Error("name", "another piece has the name '" + p.name + "'");
    });
    file.EachEntry("pieces", "piece", [&](const CatalogueEntry& e, size_t i) {
        if (i >= c.pieces.size()) return;
        const PieceDefinition& p = c.pieces[i];
        for (size_t s = 0; s < p.sockets.size(); ++s)
            for (size_t a = 0; a < p.sockets[s].accepts.size(); ++a)
                if (!names.count(p.sockets[s].accepts[a].piece))
                    e.Error("sockets[" + std::to_string(s) + "].accepts[" + std::to_string(a) + "].piece",
                            "names no piece: '" + p.sockets[s].accepts[a].piece + "'");
        for (size_t k = 0; k < p.parts.size(); ++k)
            if (!c.materials.count(p.parts[k].material))
                e.Error("parts[" + std::to_string(k) + "].material",
                        "'" + p.parts[k].material + "' is not one of the materials");
        if (p.door && !c.materials.count(p.door->leaf.material))
            e.Error("door.leaf.material", "'" + p.door->leaf.material + "' is not one of the materials");
        // A placeable may carry any category, and any piece may leave it empty; otherwise it must
        // be one of the listed categories.
        if (!p.placeable && !p.category.empty() &&
            std::find(c.categories.begin(), c.categories.end(), p.category) == c.categories.end())
            e.Error("category", "'" + p.category + "' is not one of the categories");
        // Without an item database the checks on items are skipped, so a catalogue can still be
        // parsed without one. The return leaves only the callback for the current piece.
        if (!items) return;
        for (size_t m = 0; m < p.materials.size(); ++m) {
            ItemDataPtr item;
            if (!items->FindItemByName(p.materials[m].m_Name, item))
                e.Error("materials[" + std::to_string(m) + "].name",
                        "'" + p.materials[m].m_Name + "' is not an item");
        }
        // The item must have exactly the piece's name. Only the presence of the property is
        // tested, not its value.
        if (p.placeable) {
            ItemDataPtr item;
            if (!items->FindItemByName(p.name, item))
                e.Error("name", "a placeable piece needs an item of the same name");
            else if (std::none_of(item->PropertyValues().begin(), item->PropertyValues().end(),
                                  [](const auto& v) { return v && v->Name() == "Is Placeable"; }))
                e.Error("placeable", "the item '" + p.name + "' lacks the property \"Is Placeable\"");
        }
    });
}

std::shared_ptr<PieceCatalogue> Read(const Json& root, CatalogueReport& report, const ItemDatabase* items) {
    auto c = std::make_shared<PieceCatalogue>();
    const CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    file.CheckKnown({"materials", "categories", "pieces"});
    // The keys are the material names and free to choose, so they are walked directly instead of
    // being checked against a fixed list. A colour that cannot be read is not stored.
    if (const Json* materials = file.Find("materials"); materials && materials->is_object()) {
        file.Child("materials", [&](const CatalogueEntry& m) {
            for (auto it = materials->begin(); it != materials->end(); ++it) {
                Color colour;
                if (m.Colour(it.key(), colour, Need::Required)) c->materials[it.key()] = colour;
            }
        });
    } else {
        file.Error("materials", "needs an object of material colours");
    }
    file.Texts("categories", c->categories, Need::Required);
    file.EachEntry(
        "pieces", "piece",
        [&](const CatalogueEntry& e, size_t) {
            PieceDefinition p;
            ReadPiece(e, p);
            c->pieces.push_back(std::move(p));
        },
        Need::Required);
    // Skipped after earlier errors, since they would bring misleading ones: an unreadable colour
    // leaves its material out, and each part made of it would then be reported as well.
    if (!report.HasErrors()) CrossCheck(file, *c, items);
    if (report.HasErrors()) return nullptr;
    return c;
}

}  // namespace

// Searches in file order by exact name. The pointer leads into pieces, so it stays valid only
// while the catalogue lives and its list is unchanged.
const PieceDefinition* PieceCatalogue::Find(const std::string& name) const {
    for (const PieceDefinition& p : pieces)
        if (p.name == name) return &p;
    return nullptr;
}

// Compares exactly, so Wall is accepted and wall is not; on failure out is left alone.
bool ParseBuildingSpace(const std::string& text, BuildingSpace& out) {
    for (const auto& [name, space] : kSpaces)
        if (text == name) {
            out = space;
            return true;
        }
    return false;
}

// A value outside the table gives an empty string.
std::string BuildingSpaceName(BuildingSpace space) {
    for (const auto& [name, value] : kSpaces)
        if (value == space) return name;
    return {};
}

std::shared_ptr<PieceCatalogue> ParsePieceCatalogue(const std::string& json, CatalogueReport& report,
                                                    const ItemDatabase* items) {
    report.source = "pieces.json";
    Json root;
    if (!ParseCatalogueJson(json, report, root)) return nullptr;
    return Read(root, report, items);
}

// Does not set report.source itself, as ParsePieceCatalogue does; InstallBuilding fills it in
// before the call.
std::shared_ptr<PieceCatalogue> LoadPieceCatalogue(const std::string& path, CatalogueReport& report,
                                                   const ItemDatabase* items) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return nullptr;
    return Read(root, report, items);
}

std::string ShippedPieceCataloguePath() {
    return ContentDataPath("pieces.json");
}

}  // namespace cw
