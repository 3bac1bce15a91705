#include "content/building/BuildingMenuScreen.h"

#include <cmath>
#include <string>

#include "content/building/PieceCatalogue.h"
#include "content/crafting/WindowFade.h"
#include "content/ui/WidgetParts.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/building/BuildableEntry.h"
#include "game/building/BuildingCategory.h"
#include "game/building/BuildingMenu.h"
#include "game/building/BuildingPiece.h"
#include "game/building/BuildingWheel.h"
#include "game/building/PieceTemplates.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/crafting/Window.h"

namespace cw {

namespace {

using namespace widgets;
using Align = Text::Alignment;

// Canvas units of the 1280 x 720 reference screen.
constexpr float kWindowWidth = 980, kWindowHeight = 580;
constexpr float kRingX = -190;  // the ring's centre, from the window's centre
constexpr float kCategoryWidth = 150, kCategoryHeight = 44;
constexpr float kHandWidth = 8, kHandLength = 125;
constexpr float kEntryWidth = 320, kEntryHeight = 46, kEntryGap = 6;
constexpr float kPiecesX = 290;  // the entries' column, from the window's centre

std::string CostText(const PieceDefinition& piece) {
    std::string text;
    for (const RequiredItem& required : piece.materials) {
        if (!text.empty()) text += ", ";
        text += required.m_Name + " x " + std::to_string(required.m_Amount);
    }
    return text;
}

SceneObject& Entry(SceneObject& parent, const PieceDefinition& piece, BuildingPiece* prototype, int row) {
    SceneObject& o = Child(parent, piece.name + " Entry");
    Place(o, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {kEntryWidth, kEntryHeight},
          {0, -static_cast<float>(row) * (kEntryHeight + kEntryGap)});
    BuildableEntry& entry = Pressable<BuildableEntry>(o, piece.name, 15);
    entry.m_Piece = Handle<BuildingPiece>(prototype);
    if (SceneObject* caption = o.FindDescendant("Caption"))
        caption->GetComponent<RectTransform>()->Set({0, 0.4f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    SceneObject& cost = Child(o, "Cost");
    Place(cost, {0, 0}, {1, 0.45f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Label(cost, CostText(piece), 12, Align::MiddleCenter).SetColor(kDimTextColor);
    return o;
}

SceneObject* FindRoot(Scene& scene, const char* name) {
    for (SceneObject* o : scene.Roots())
        if (o->Name() == name) return o;
    return nullptr;
}

}  // namespace

void BuildBuildingMenu(Scene& scene, const PieceCatalogue& catalogue, PieceTemplates& templates) {
    SceneObject* root = FindRoot(scene, "GUI");
    if (!root) return;

    SceneObject& window = Child(*root, kBuildingWindowName);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kWindowWidth, kWindowHeight}, {0, 30});
    Paint(window, {kPanelColor.r, kPanelColor.g, kPanelColor.b, 0.6f}, true);
    window.AddComponent<CanvasGroup>();
    window.AddComponent<Animator>(MakeWindowAnimatorController());
    window.AddComponent<WindowFade>();
    gui::Window& frame = window.AddComponent<gui::Window>();
    frame.m_OpenTrigger = gui::Window::OpenTrigger::Manual;

    SceneObject& title = Child(window, "Title");
    Place(title, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {300, 40}, {0, -4});
    Label(title, "Build", 22, Align::MiddleCenter).SetFontStyle(Text::FontStyle::Bold);

    SceneObject& ring = Child(window, "Ring");
    Place(ring, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kRingX, -10});
    // A hand from the middle to the selected category: the menus turn it onto the ring point,
    // its top end under the category's button.
    SceneObject& highlight = Child(ring, "Selection Highlight");
    Place(highlight, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {kHandWidth, kHandLength}, {0, 0});
    Paint(highlight, kAccentColor);

    BuildingMenu& menu = window.AddComponent<BuildingMenu>();
    BuildingWheel& wheel = window.AddComponent<BuildingWheel>();
    const float spacing =
        catalogue.categories.empty() ? 0 : 360.0f / static_cast<float>(catalogue.categories.size());
    menu.m_Window = wheel.m_Window = Handle<gui::Window>(&frame);
    menu.m_SelectionHighlight = wheel.m_SelectionHighlight =
        Handle<RectTransform>(highlight.GetComponent<RectTransform>());
    menu.m_Spacing = wheel.m_Spacing = spacing;
    wheel.m_Menu = Handle<BuildingMenu>(&menu);

    SceneObject& names = Child(ring, "Names");
    Place(names, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 80}, {0, 0});
    SceneObject& categoryName = Child(names, "Category Name");
    Place(categoryName, {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& categoryText = Label(categoryName, "", 18, Align::MiddleCenter);
    categoryText.SetColor(kAccentColor);
    categoryText.SetFontStyle(Text::FontStyle::Bold);
    menu.m_CategoryName = wheel.m_CategoryName = Handle<Text>(&categoryText);
    SceneObject& pieceName = Child(names, "Piece Name");
    Place(pieceName, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    wheel.m_PieceName = Handle<Text>(&Label(pieceName, "", 15, Align::MiddleCenter));

    for (size_t i = 0; i < catalogue.categories.size(); ++i) {
        const std::string& name = catalogue.categories[i];
        SceneObject& o = Child(ring, name + " Category");
        const float angle = spacing * static_cast<float>(i) * Mathf::kDeg2Rad;
        Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kCategoryWidth, kCategoryHeight},
              {std::sin(angle) * menu.m_Distance, std::cos(angle) * menu.m_Distance});
        BuildingCategory& category = Pressable<BuildingCategory>(o, name, 14);
        category.BuildingMenu = Handle<BuildingMenu>(&menu);
        category.CategoryIndex = static_cast<int>(i);
        category.m_CategoryName = name;

        SceneObject& pieces = Child(window, name + " Pieces");
        Place(pieces, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {kEntryWidth, kWindowHeight - 120},
              {kPiecesX, 220});
        int row = 0;
        for (const PieceDefinition& piece : catalogue.pieces) {
            if (piece.placeable || piece.category != name) continue;
            BuildingPiece* prototype = templates.Find(piece.name);
            if (!prototype) continue;
            Entry(pieces, piece, prototype, row++);
            category.m_Pieces.emplace_back(prototype);
        }
        pieces.SetActive(false);
        category.m_PiecesParent = Handle<SceneObject>(&pieces);
        wheel.m_Categories.emplace_back(&category);
    }

    SceneObject& close = Child(window, "Close");
    Place(close, {1, 1}, {1, 1}, {1, 1}, {96, 32}, {-12, -10});
    menu.CloseButton = Handle<Button>(&Pressable<Button>(close, "Close", 14));
    close.SetActive(false);

    // The placement controls: for a pointer or a finger (the keys do the same).
    SceneObject& buttons = Child(*root, kBuildButtonsName);
    Place(buttons, {1, 0}, {1, 0}, {1, 0}, {220, 44}, {-20, 120});
    SceneObject& place = Child(buttons, "Place");
    PlaceTopLeft(place, {104, 44}, {0, 0});
    Pressable<Button>(place, "Place", 15).OnClick().AddListener([] {
        if (PlayerEventHandler* player = GameController::LocalPlayer()) player->PlaceObject.Try();
    });
    SceneObject& rotate = Child(buttons, "Rotate");
    PlaceTopLeft(rotate, {104, 44}, {116, 0});
    Pressable<Button>(rotate, "Rotate", 15).OnClick().AddListener([] {
        if (PlayerEventHandler* player = GameController::LocalPlayer()) player->RotateObject.Try(0.375f);
    });
    buttons.SetActive(false);
    menu.BuildButtons = Handle<SceneObject>(&buttons);
    for (Transform* child : root->GetTransform().Children())
        if (child->GameObject().Name() == "Hotbar") menu.Hotbar = Handle<SceneObject>(&child->GameObject());
}

}  // namespace cw
