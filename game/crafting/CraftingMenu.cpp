/*
 * Collects the tabs below this object and turns a press on one into the selected category, with
 * the highlight and title following. Waking must come before starting, because the highlight is
 * placed under the parent of the first collected tab. A configured first tab goes through the same
 * handler as a press.
 */
#include "game/crafting/CraftingMenu.h"

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace cw {

namespace {
using SelectedListener = Message<CraftingCategory>::Listener;
}  // namespace

void CraftingMenu::Awake() {
    for (CraftingCategory* category : GameObject().GetComponentsInChildren<CraftingCategory>(true))
        m_Categories.emplace_back(category);
    if (m_Categories.empty()) {
        Log::Warning(std::string(kNoCategoriesWarning));
        return;
    }
    for (const auto& category : m_Categories)
        category->Selected.AddListener(SelectedListener::Bind<&CraftingMenu::On_CategorySelected>(this));
}

void CraftingMenu::OnDestroy() {
    for (const auto& category : m_Categories)
        if (CraftingCategory* tab = category.Get())
            tab->Selected.RemoveListener(SelectedListener::Bind<&CraftingMenu::On_CategorySelected>(this));
}

void CraftingMenu::Start() {
    if (!m_SelectionHighlight.empty() && !m_Categories.empty()) {
        Transform* parent = m_Categories.front()->GetTransform().Parent();
        if (SceneObject* clone = Engine::Current().Instantiate(m_SelectionHighlight, {}, {}, parent)) {
            clone->GetTransform().SetLocalScale({1, 1, 1});
            // Stays hidden until a selection gives it a tab to sit on.
            clone->SetActive(false);
            m_SpawnedBackground = Handle<SceneObject>(clone);
        }
    }
    if (CraftingCategory* first = m_FirstSelected.Get()) {
        SelectedCategory.Set(m_FirstSelected);
        // Moves the highlight and title. Its own set stores the same tab again, which is no
        // change, so listeners are not told twice.
        On_CategorySelected(*first);
    }
}

void CraftingMenu::On_CategorySelected(const CraftingCategory& category) {
    if (SceneObject* highlight = m_SpawnedBackground.Get()) {
        if (!highlight->ActiveSelf()) highlight->SetActive(true);
        if (highlight->GetTransform().GetSiblingIndex() != 0) highlight->GetTransform().SetAsFirstSibling();
        RectTransform* mine = highlight->GetComponent<RectTransform>();
        const RectTransform* tab = category.GameObject().GetComponent<RectTransform>();
        if (mine && tab) mine->SetScreenPosition(tab->ScreenPosition());
    }
    if (Text* name = m_CategoryName.Get()) name->SetText(category.DisplayName());
    // The handle needs a mutable pointer, hence the cast. On a press this comes last, so listeners
    // find the highlight and title already updated; pressing the selected tab again notifies
    // nobody.
    SelectedCategory.Set(Handle<CraftingCategory>(const_cast<CraftingCategory*>(&category)));
}

}  // namespace cw
