#pragma once
// The creature kinds as authored data (content/data/creatures.json), read and checked: each
// kind's body of primitive parts, its movement, senses, hunger and attack numbers, its goals
// with their priority ranges, its actions with their settings, its fallback, planning
// intervals and sounds. The goals and actions are made here once, as the shared templates
// every creature of the kind clones when its brain starts. Errors (unknown goals, actions,
// shapes or sounds, numbers out of range, a kind without actions or goals ...) mean no
// catalogue is made; warnings (unknown fields) are reported.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/CatalogueReport.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/ai/Action.h"
#include "game/ai/Goal.h"

namespace cw {

/// One primitive of a creature's body. It turns about `pivot` (a hip, a neck).
struct CreaturePart {
    std::string name;
    std::string shape = "box";  // box, sphere, capsule, cylinder
    std::string role = "body";  // body, head, leg, tail: which animation curves move it
    Vector3 position;           // the centre of the shape, in the creature's space
    Vector3 size{1, 1,
                 1};  // box: the size; sphere: x is the diameter; capsule, cylinder: x diameter, y height
    Vector3 pivot;    // where it turns; the position when not given
    Color colour{1, 1, 1, 1};
    float phase = 0;  // a leg's share of the gait cycle (0..1)
};

/// One item a dead creature's body holds (content/data/loot.json).
struct CreatureLoot {
    std::string item;
    int32_t count = 1;
};

struct CreatureKind {
    std::string name;
    float health = 100;
    std::vector<CreaturePart> parts;
    float height = 1.5f;  // of the hit capsule
    float walkSpeed = 1.5f, runSpeed = 5;
    float radius = 0.5f, stoppingDistance = 1.2f;
    float searchDelay = 0.3f, eyesHeight = 1.2f;
    int viewRadius = 15, viewAngle = 120, hearRange = 50;
    float hungerTime = 120;
    float hitDamage = 25, maxAttackDistance = 2;
    std::vector<std::string> attackSounds;
    std::vector<std::string> deathSounds;
    float corpseTime = 90;  // seconds a body stays to be searched
    std::vector<CreatureLoot> loot;
    float planInterval = 0.5f, goalInterval = 0.5f;
    // The templates the creatures of this kind clone.
    std::vector<std::shared_ptr<Action>> actions;
    std::vector<std::shared_ptr<Goal>> goals;
    std::shared_ptr<Action> fallback;
};

struct CreatureCatalogue {
    std::vector<CreatureKind> kinds;
    /// The kind named exactly `name`, or null.
    const CreatureKind* Find(std::string_view name) const;
    /// The kinds' names, in authoring order, joined with ", ".
    std::string Names() const;
};

/// Reads a catalogue from JSON text; null when the report has errors.
std::shared_ptr<CreatureCatalogue> ParseCreatureCatalogue(std::string_view json, CatalogueReport& report);
/// Reads the catalogue file at `path`; null when the report has errors.
std::shared_ptr<CreatureCatalogue> LoadCreatureCatalogue(const std::string& path, CatalogueReport& report);
/// True when the file at `path` is a JSON object holding "creatures" (a creature catalogue
/// rather than an item catalogue).
bool IsCreatureCatalogueFile(const std::string& path);
/// The path of the catalogue shipped with the game.
std::string ShippedCreatureCataloguePath();

}  // namespace cw
