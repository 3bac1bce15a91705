/*
 * Checks when windows open and close with the inventory, and what that does to their animator and
 * canvas group. MakeWindow builds a window and stores its animator and group in the fixture,
 * SetState moves the inventory on, and the tests then compare IsOpen, the recorded triggers and
 * Locked. The last test covers a menu that switches whole panels instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "game/crafting/Window.h"
#include "game/crafting/craftingmenu.h"
#include "tests/game/crafting/CraftingScene.h"

namespace cw::test {
namespace {

using gui::Window;
using State = ET::InventoryState;

// An animator that records the triggers the windows fire (no transition ever takes them).
std::shared_ptr<AnimatorController> RecordingController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddFloat("Hide Speed", 0).AddFloat("Show Speed", 0).AddFloat("Refresh Speed", 0);
    c->AddTrigger("Show").AddTrigger("Hide").AddTrigger("Refresh");
    AnimatorLayer& layer = c->AddLayer("Base");
    layer.AddState("Show", 0.5f);
    layer.AddState("Hide", 0.5f);
    // Starting in "Show" makes the first close visible: if the animator is in "Hide" after the
    // first frame, the window has put it there.
    layer.defaultState = "Show";
    return c;
}

class WindowTest : public CraftingScene {
protected:
    // Each call overwrites group and animator, so Locked and the animator checks speak of the
    // newest window only.
    template <class W>
    W& MakeWindow(Window::OpenTrigger trigger, State state = State::Normal) {
        W* made = nullptr;
        engine->Build([&] {
            SceneObject& o = Make("Window");
            group = &o.AddComponent<CanvasGroup>();
            animator = &o.AddComponent<Animator>(RecordingController());
            made = &o.AddComponent<W>();
            // Set inside the build, before the frame below in which the window starts, because the
            // show speed has to be in the animator by the time this returns.
            made->m_OpenTrigger = trigger;
            made->m_StateTrigger = state;
            made->m_ShowSpeed = 2.5f;
        });
        Frames(1);
        return *made;
    }
    void SetState(State state) {
        // Longer than the half second a closing window takes to lock, so an earlier close is over
        // before the next state begins.
        Wait(0.6f);
        ASSERT_TRUE(inventory->SetState.Try(state));
    }
    // Both flags must be off; a group with only one of them off does not count as locked.
    bool Locked() const { return !group->Interactable() && !group->BlocksRaycasts(); }

    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

// InventoryOpened reacts to either open state, SpecificState only to its own, so it stays shut at
// Normal and opens at Furnace, and Manual ignores the inventory.
TEST_F(WindowTest, FollowsTheInventoryUnderItsTrigger) {
    BuildCraftingScene(false);
    const struct {
        Window::OpenTrigger trigger;
        State state;
        bool opensForNormal, opensForFurnace;
    } cases[] = {
        {Window::OpenTrigger::InventoryOpened, State::Normal, true, true},
        {Window::OpenTrigger::SpecificState, State::Furnace, false, true},
        {Window::OpenTrigger::Manual, State::Normal, false, false},
    };
    for (const auto& c : cases) {
        Window& window = MakeWindow<Window>(c.trigger, c.state);
        EXPECT_FALSE(window.IsOpen());
        EXPECT_TRUE(Locked());
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Hide");  // an instant close
        EXPECT_EQ(animator->GetFloat("Show Speed"), 2.5f);
        SetState(State::Normal);
        EXPECT_EQ(window.IsOpen(), c.opensForNormal);
        SetState(State::Furnace);
        EXPECT_EQ(window.IsOpen(), c.opensForFurnace);
        SetState(State::Closed);
        EXPECT_FALSE(window.IsOpen());
        // Keeps this window from reacting to the next case's states. Do not read group or animator
        // again until MakeWindow has replaced them.
        engine->DestroyImmediate(&window.GameObject());
    }
}

TEST_F(WindowTest, OpensWithShowAndLocksHalfASecondAfterHide) {
    BuildCraftingScene(false);
    Window& window = MakeWindow<Window>(Window::OpenTrigger::InventoryOpened);
    SetState(State::Normal);
    EXPECT_TRUE(animator->GetBool("Show"));
    EXPECT_FALSE(Locked());
    window.Open();  // already open
    // "Show" is still set from the first opening, so only "Refresh" can tell that the second call
    // did something.
    EXPECT_TRUE(animator->GetBool("Refresh"));
    SetState(State::Closed);
    EXPECT_TRUE(animator->GetBool("Hide"));
    EXPECT_FALSE(Locked());
    // The two waits bracket the delay: 0.45 s is just short of half a second, and 0.45 + 0.1 =
    // 0.55 s is just past it.
    Wait(0.45f);
    EXPECT_FALSE(Locked());
    Wait(0.1f);
    EXPECT_TRUE(Locked());
}

// Each panel has its own rule: Character opens and closes with the inventory, Crafting is only
// closed by it, and Inventory is only opened.
TEST_F(WindowTest, TheCraftingMenuShowsItsPanelsWithTheInventory) {
    BuildCraftingScene(false);
    SceneObject* panels[3] = {};
    craftingmenu* menu = nullptr;
    engine->Build([&] {
        SceneObject& o = Make("Menu");
        menu = &o.AddComponent<craftingmenu>();
        const char* names[3] = {"Character", "Crafting", "Inventory"};
        for (int i = 0; i < 3; ++i) panels[i] = &Make(names[i]);
        menu->charactergm = Handle<SceneObject>(panels[0]);
        menu->craftingm = Handle<SceneObject>(panels[1]);
        menu->inventorygm = Handle<SceneObject>(panels[2]);
    });
    Frames(1);
    // Starting these two inactive shows that the menu activates them; Crafting stays active so
    // that its closing can be seen.
    panels[0]->SetActive(false);
    panels[2]->SetActive(false);
    SetState(State::Normal);
    EXPECT_TRUE(panels[0]->ActiveSelf());
    EXPECT_TRUE(panels[1]->ActiveSelf());  // untouched: opened by its own control
    EXPECT_TRUE(panels[2]->ActiveSelf());
    SetState(State::Closed);
    EXPECT_FALSE(panels[0]->ActiveSelf());
    EXPECT_FALSE(panels[1]->ActiveSelf());
    EXPECT_TRUE(panels[2]->ActiveSelf());  // keeps its state
    EXPECT_FALSE(menu->IsOpen());
}

}  // namespace
}  // namespace cw::test
