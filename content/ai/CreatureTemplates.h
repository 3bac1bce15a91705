#pragma once
// One template per creature kind ("Creature/wolf"): the hub, the navigation agent, the hit
// capsule, the animator with its idle, walk, run, eat and attack states, the sound source,
// the senses and settings, the brain with the kind's goals and actions, and the body.

#include <memory>
#include <string>
#include <string_view>

namespace cw {

class Engine;
class AnimatorController;
struct CreatureCatalogue;
struct CreatureKind;
class SceneObject;

/// The name of the kind's template.
std::string CreatureTemplateName(std::string_view kind);
/// The layer creatures are on ("Creature", named when first needed).
int CreatureLayer();
/// The animator controller every creature shares.
std::shared_ptr<AnimatorController> CreatureAnimatorController();
/// Builds a creature of `kind` under `root`.
void BuildCreature(SceneObject& root, const CreatureKind& kind);
/// Registers the template of every kind of `catalogue`.
void RegisterCreatureTemplates(Engine& engine, const std::shared_ptr<const CreatureCatalogue>& catalogue);

}  // namespace cw
