/*
 * Writes the creatures of a running engine as one JSON array, read-only, for snapshots. Each body
 * supplies its kind and position, and the components beside it on the same object supply the rest;
 * a missing one gives null instead of dropping the creature.
 */
#include "content/ai/CreatureSnapshot.h"

#include "content/ai/CreatureBody.h"
#include "engine/core/NumberText.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/scene/Engine.h"
#include "game/ai/AIBrain.h"
#include "game/core/AIEventHandler.h"

namespace cw {

std::string CreaturesSnapshot(const Engine& engine) {
    std::string json = "[";
    for (const CreatureBody* body : engine.FindObjectsOfType<CreatureBody>()) {
        const SceneObject& o = body->GameObject();
        const Vector3 p = o.GetTransform().Position();
        const AIEventHandler* hub = o.GetComponent<AIEventHandler>();
        // A dead creature's brain is switched off and keeps its last plan: it plans nothing.
        const AIBrain* brain = o.GetComponent<AIBrain>();
        // Treating a disabled brain as absent makes both goal and action null below, while the
        // body is still listed with its position and health.
        if (brain && !brain->IsActiveAndEnabled()) brain = nullptr;
        const Goal* goal = brain ? brain->CurrentGoal() : nullptr;
        const Action* action = brain ? brain->CurrentAction() : nullptr;
        // The text starts as "[", so a length above 1 means an entry is already there and a comma
        // is due. Without creatures the result is "[]".
        if (json.size() > 1) json += ',';
        json += "{\"kind\":" + SnapshotRegistry::Quote(body->Kind()) + ",\"position\":[" + FormatFloat(p.x) +
                ',' + FormatFloat(p.y) + ',' + FormatFloat(p.z) +
                "],\"health\":" + (hub ? FormatFloat(hub->Health.Get()) : std::string("null")) +
                ",\"goal\":" + (goal ? SnapshotRegistry::Quote(goal->Name()) : std::string("null")) +
                ",\"action\":" + (action ? SnapshotRegistry::Quote(action->Name()) : std::string("null")) +
                '}';
    }
    return json + "]";
}

}  // namespace cw
