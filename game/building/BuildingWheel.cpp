/*
 * Turns scroll movement, presses and pointer hovers into a selected building category and a chosen
 * piece while the building window is open. Update first adopts a category the menu has switched
 * to, then handles a press, then the scroll, and last writes the piece name and places the
 * highlight. m_ChoosingPiece decides whether the scroll steps pieces or categories, and a change
 * of category ends the choosing. A chosen piece leaves the wheel through the player's
 * SelectedBuildable value.
 */
#include "game/building/BuildingWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/building/BuildableEntry.h"
#include "game/building/BuildingMenu.h"
#include "game/building/BuildingPiece.h"
#include "game/core/ItemSelectionMethod.h"
#include "game/crafting/Window.h"
#include "game/items/GUIController.h"

namespace cw {

RectTransform* BuildingWheel::SelectionHighlight() const {
    return m_SelectionHighlight.Get();
}

namespace {

// True when the scroll position sits at the limit on the side the scroll moves to.
bool AtLimit(float position, float scroll, float limit) {
    // Without movement there is no side to test, so a wheel at rest cannot step; this matters for
    // a limit of 0, which a position of 0 would otherwise match.
    if (scroll == 0) return false;
    const float side = scroll > 0 ? limit : -limit;
    return std::fabs(position - side) <= Mathf::kEpsilon;
}

}  // namespace

BuildingPiece* BuildingWheel::SelectedPiece() const {
    return m_SelectedPiece.Get();
}

BuildingPiece* BuildingWheel::HighlightedPiece() const {
    return m_HighlightedPiece.Get();
}

void BuildingWheel::Start() {
    for (const Handle<BuildingCategory>& category : m_Categories) {
        const SceneObject* parent = category ? category->m_PiecesParent.Get() : nullptr;
        if (!parent) continue;
        for (BuildableEntry* entry : parent->GetComponentsInChildren<BuildableEntry>(true))
            entry->Hovered.AddListener(
                Message<BuildableEntry>::Listener::Bind<&BuildingWheel::On_EntryHovered>(this));
    }
    if (m_Menu && m_Menu->SelectedCategory()) return;  // followed in Update
    if (!m_SelectedCategory && !m_Categories.empty()) SelectIndex(0);
}

void BuildingWheel::SelectIndex(int index) {
    const int count = static_cast<int>(m_Categories.size());
    if (count == 0) return;
    // Wraps in both directions, since % keeps the sign of a negative index: with 5 categories, -1
    // gives (-1 + 5) % 5 = 4, and 5 gives 0.
    index = ((index % count) + count) % count;
    BuildingCategory* category = m_Categories[static_cast<size_t>(index)].Get();
    if (!category) return;
    // Compared before m_SelectedCategory is overwritten below; selecting the same category again
    // must not drop a piece choice in progress.
    const bool changed = category != m_SelectedCategory.Get();
    if (BuildingMenu* menu = m_Menu.Get()) {
        menu->SelectCategory(*category);  // pieces, highlight, name and its sound
    } else {
        if (BuildingCategory* previous = m_SelectedCategory.Get()) previous->ShowPieces(false);
        if (category->CategoryIndex >= 1) category->ShowPieces(true);
    }
    m_SelectedCategory = Handle<BuildingCategory>(category);
    m_CategoryIndex = index;
    ShowCategory(changed);
}

// Resets the piece choice for a new category, because the old highlight may not belong to its
// pieces. m_SelectedPiece is left alone, so the last piece taken stays chosen while the player
// browses.
void BuildingWheel::ShowCategory(bool changed) {
    if (!changed) return;
    m_ChoosingPiece = false;
    m_HighlightedPiece.Reset();
    m_PieceScrollPos = 0;
    // A shut window stays shut: refreshing plays its animation, which shows it.
    if (gui::Window* window = m_Window.Get(); window && window->IsOpen()) window->Refresh();
    if (!m_Menu) m_RefreshAudio.Play2D(ItemSelectionMethod::RandomlyButExcludeLast);
    if (Text* name = m_CategoryName.Get())
        if (const BuildingCategory* category = m_SelectedCategory.Get())
            name->SetText(category->CategoryName());
}

void BuildingWheel::Press() {
    const BuildingCategory* category = m_SelectedCategory.Get();
    PlayerEventHandler* player = Player();
    if (!category) return;
    if (category->CategoryName() == kNoneCategory) {
        if (player) {
            player->SelectedBuildable.Set(Handle<BuildingPiece>());
            player->SelectBuildable.TryStop();
        }
        if (Text* name = m_PieceName.Get()) name->SetEnabled(false);
        return;
    }
    if (m_ChoosingPiece) {
        m_SelectedPiece = m_HighlightedPiece;
        m_SelectPieceAudio.Play2D(ItemSelectionMethod::RandomlyButExcludeLast);
        // The choice reaches the builder as a click on the piece's entry would.
        if (player && m_SelectedPiece) player->SelectedBuildable.Set(m_SelectedPiece);
    } else {
        // Entering the choice keeps a highlight that belongs to this category and otherwise starts
        // from its first piece, or from none if the category is empty.
        const auto& pieces = category->m_Pieces;
        const bool inCategory = std::find(pieces.begin(), pieces.end(), m_HighlightedPiece) != pieces.end();
        if (!inCategory) m_HighlightedPiece = pieces.empty() ? Handle<BuildingPiece>() : pieces.front();
    }
    m_ChoosingPiece = !m_ChoosingPiece;
    m_PieceScrollPos = 0;
}

void BuildingWheel::StepPiece(int step) {
    const BuildingCategory* category = m_SelectedCategory.Get();
    if (!category || category->m_Pieces.empty()) return;
    const auto& pieces = category->m_Pieces;
    const int count = static_cast<int>(pieces.size());
    const auto found = std::find(pieces.begin(), pieces.end(), m_HighlightedPiece);
    // A highlight outside the list starts where the step lands on the nearest end: with 4 pieces,
    // a step of 1 goes from -1 to 0, and a step of -1 goes from 0 to 3.
    const int at = found == pieces.end() ? (step > 0 ? -1 : 0) : static_cast<int>(found - pieces.begin());
    m_HighlightedPiece = pieces[static_cast<size_t>(((at + step) % count + count) % count)];
}

void BuildingWheel::Scroll(float scroll) {
    float& position = m_ChoosingPiece ? m_PieceScrollPos : m_CategoryScrollPos;
    // Small scrolls add up until the threshold is reached, and the clamp caps a large one at a
    // single step. With a threshold of 1, two scrolls of 0.6 reach 1.2, clamped to 1, which steps
    // once and returns the position to 0.
    position = std::clamp(position + scroll, -m_ScrollThreeshold, m_ScrollThreeshold);
    if (!AtLimit(position, scroll, m_ScrollThreeshold)) return;
    position = 0;
    const int step = scroll > 0 ? 1 : -1;
    if (m_ChoosingPiece)
        StepPiece(step);
    else
        SelectIndex(m_CategoryIndex + step);
}

// Ignores hovers outside the piece choice and entries whose piece is not in the selected category,
// so a hover cannot highlight another category's piece.
void BuildingWheel::On_EntryHovered(const BuildableEntry& entry) {
    const BuildingCategory* category = m_SelectedCategory.Get();
    if (!m_ChoosingPiece || !category) return;
    const auto& pieces = category->m_Pieces;
    if (std::find(pieces.begin(), pieces.end(), entry.m_Piece) != pieces.end())
        m_HighlightedPiece = entry.m_Piece;
}

void BuildingWheel::Update() {
    const gui::Window* window = m_Window.Get();
    if (!window || !window->IsOpen()) return;
    // A category the menu selected (by a press on the ring) is the wheel's too.
    if (const BuildingMenu* menu = m_Menu.Get())
        if (BuildingCategory* shown = menu->SelectedCategory(); shown && shown != m_SelectedCategory.Get()) {
            // The wheel steps from a position in m_Categories, so the menu's category is looked up
            // there; one that is not listed falls back to its own CategoryIndex.
            const auto found =
                std::find(m_Categories.begin(), m_Categories.end(), Handle<BuildingCategory>(shown));
            m_SelectedCategory = Handle<BuildingCategory>(shown);
            m_CategoryIndex = found == m_Categories.end() ? shown->CategoryIndex
                                                          : static_cast<int>(found - m_Categories.begin());
            ShowCategory(true);
        }
    if (!m_SelectedCategory) return;

    PlayerEventHandler* player = Player();
    const float scroll = player ? player->ScrollValue.Get() : 0;
    Text* pieceName = m_PieceName.Get();
    if (pieceName) pieceName->SetEnabled(true);

    // A press on a button (a category or a piece entry) is theirs, not the wheel's; the
    // window's own panel does not count.
    const EventSystem* events = EventSystem::Current();
    const SceneObject* under = events ? events->ObjectUnderPointer() : nullptr;
    if (Input::GetMouseButtonDown(0) && !(under && under->GetComponentInParent<Selectable>())) {
        Press();
        // Press can close the window by stopping SelectBuildable, so the state is tested again
        // before the scroll and the texts are handled.
        if (!window->IsOpen() || !m_SelectedCategory) return;
        if (m_SelectedCategory->CategoryName() == kNoneCategory) return;
    }
    Scroll(scroll);

    if (pieceName) {
        const BuildingPiece* shown = m_ChoosingPiece ? m_HighlightedPiece.Get() : m_SelectedPiece.Get();
        pieceName->SetText(shown ? shown->Name() : "");
    }
    // The angle grows by one spacing per category: an offset of 10 and a spacing of 40 put index 3
    // at 10 + 3 * 40 = 130 degrees.
    if (RectTransform* highlight = m_SelectionHighlight.Get())
        BuildingMenu::PlaceOnRing(*highlight, m_Offset + m_Spacing * static_cast<float>(m_CategoryIndex),
                                  m_Distance);
}

}  // namespace cw
