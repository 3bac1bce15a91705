#pragma once
// The scroll-driven ring of the building categories, on the building window: the scroll
// steps the selected category (a press on the "None" category puts the plan's choice away
// and closes the window). A press also toggles the piece choice: while choosing, the
// highlighted piece follows the scroll or the pointer over the entries, and the next press
// takes it as the selected piece.

#include <vector>

#include "engine/scene/Handle.h"
#include "game/building/BuildingCategory.h"
#include "game/core/GUIBehaviour.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class BuildableEntry;
class BuildingMenu;
class BuildingPiece;
class RectTransform;
class Text;

namespace gui {
class Window;
}

class BuildingWheel : public GUIBehaviour {
public:
    static constexpr const char* kNoneCategory = "None";

    // Configured.
    Handle<gui::Window> m_Window;
    Handle<RectTransform> m_SelectionHighlight;
    Handle<Text> m_CategoryName;
    Handle<Text> m_PieceName;
    float m_ScrollThreeshold = 1.0f;
    SoundPlayer m_RefreshAudio;
    SoundPlayer m_SelectPieceAudio;
    float m_Distance = 211.7f;
    float m_Offset = 0;   // degrees
    float m_Spacing = 0;  // degrees
    std::vector<Handle<BuildingCategory>> m_Categories;
    /// The menu on the same window (optional): the wheel steps categories through it and
    /// follows the categories it selects, so both show the same one.
    Handle<BuildingMenu> m_Menu;

    RectTransform* SelectionHighlight() const;
    float Distance() const { return m_Distance; }
    float Offset() const { return m_Offset; }
    float Spacing() const { return m_Spacing; }
    BuildingCategory* SelectedCategory() const { return m_SelectedCategory.Get(); }
    int CategoryIndex() const { return m_CategoryIndex; }
    bool ChoosingPiece() const { return m_ChoosingPiece; }
    BuildingPiece* SelectedPiece() const;
    BuildingPiece* HighlightedPiece() const;

    /// Makes the category at `index` (wrapped) the selected one.
    void SelectIndex(int index);
    /// A press: the "None" category clears the choice and closes; otherwise the piece choice
    /// toggles (ending it takes the highlighted piece).
    void Press();
    /// Moves by one scroll value: the highlighted piece while choosing, else the category.
    void Scroll(float scroll);

    void Start() override;
    void Update() override;

private:
    void On_EntryHovered(const BuildableEntry& entry);
    void ShowCategory(bool changed);
    void StepPiece(int step);

    Handle<BuildingCategory> m_SelectedCategory;
    int m_CategoryIndex = 0;
    bool m_ChoosingPiece = false;
    Handle<BuildingPiece> m_SelectedPiece;
    Handle<BuildingPiece> m_HighlightedPiece;
    float m_CategoryScrollPos = 0;
    float m_PieceScrollPos = 0;
};

}  // namespace cw
