/*
 * Keeps one inactive clone per piece template and hands it out by name. Find looks among the
 * clones already made, then tries to make one, and last compares the pieces' own names; Prepare
 * runs Find ahead of need, and All lists the clones that still exist.
 */
#include "game/building/PieceTemplates.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingPiece.h"

namespace cw {

PieceTemplates* PieceTemplates::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetServices().Find<PieceTemplates>() : nullptr;
}

void PieceTemplates::Awake() {
    Engine::Current().GetServices().ProvideFirst(*this);
}

SceneObject& PieceTemplates::Prototypes() {
    if (SceneObject* parent = m_PrototypesParent.Get()) return *parent;
    SceneObject& parent = GameObject().GetScene().CreateObject(std::string(kPrototypesName), &GetTransform());
    parent.SetActive(false);  // prototypes never wake: no colliders, no sockets, no vitals
    m_PrototypesParent = &parent;
    return parent;
}

BuildingPiece* PieceTemplates::Find(std::string_view name) {
    for (size_t i = 0; i < m_Prototypes.size(); ++i)
        if (m_TemplateNames[i] == name) return m_Prototypes[i].Get();
    Engine& engine = Engine::Current();
    const bool tried = std::find(m_NotPieces.begin(), m_NotPieces.end(), name) != m_NotPieces.end();
    if (!tried && engine.HasTemplate(name)) {
        // Instantiated directly under the inactive parent, so the clone has no active moment in
        // which it could wake.
        SceneObject* prototype = engine.Instantiate(name, {}, {}, &Prototypes().GetTransform());
        BuildingPiece* piece = prototype ? prototype->GetComponent<BuildingPiece>() : nullptr;
        if (!piece) {
            if (prototype) engine.Destroy(prototype);
            // A template without a piece is remembered, so later calls do not clone and destroy it
            // again.
            m_NotPieces.emplace_back(name);
            return nullptr;
        }
        // Both lists must grow together, because the name search above pairs them by index.
        m_Prototypes.emplace_back(piece);
        m_TemplateNames.emplace_back(name);
        return piece;
    }
    for (const Handle<BuildingPiece>& p : m_Prototypes)
        if (p && p->m_PieceName == name) return p.Get();
    return nullptr;
}

void PieceTemplates::Prepare(const std::vector<std::string>& templateNames) {
    for (const std::string& name : templateNames) Find(name);
}

std::vector<BuildingPiece*> PieceTemplates::All() const {
    std::vector<BuildingPiece*> out;
    for (const Handle<BuildingPiece>& p : m_Prototypes)
        if (p) out.push_back(p.Get());
    return out;
}

}  // namespace cw
