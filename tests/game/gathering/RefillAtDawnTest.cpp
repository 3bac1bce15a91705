// A container that refills at dawn: what is missing of its starting items comes back when the
// clock turns to day, and only then; what the player left stays, nothing is made twice, and a
// container with no room loses nothing.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Light.h"
#include "game/gathering/RefillAtDawn.h"
#include "game/stations/LootObject.h"
#include "game/world/TimeOfDay.h"
#include "tests/support/InventoryScene.h"

namespace cw::test {
namespace {

using Items = InventoryItems;

// A holder's content as "Name count" ("" when empty).
std::string Content(const ItemHolderPtr& holder) {
    if (!holder->HasItem()) return "";
    return holder->CurrentItem()->Name() + " " + std::to_string(holder->CurrentItem()->CurrentInStack());
}

class RefillAtDawnTest : public InventoryScene {
protected:
    void SetUp() override {
        BuildScene();
        engine->Build([&] {
            clock = &Make("Clock").AddComponent<TimeOfDay>();
            clock->m_Sun = Handle<Light>(&Make("Sun").AddComponent<Light>());
            clock->m_Moon = Handle<Light>(&Make("Moon").AddComponent<Light>());
            clock->m_CurrentHour = 4;
        });
    }

    /// A container of `capacity` holders starting with `items`, refilled at dawn.
    void Build(int32_t capacity, std::vector<ItemToGenerate> items) {
        engine->Build([&] {
            SceneObject& well = Make("Well");
            container = &well.AddComponent<LootObject>();
            container->m_Capacity = capacity;
            container->m_InitialItems = std::move(items);
            refill = &well.AddComponent<RefillAtDawn>();
        });
        Frames(2);
        ASSERT_TRUE(container->HoldersCreated());
    }
    /// Runs the clock to `time` (normalised) and lets it publish.
    void RunTo(float time) {
        clock->SetNormalizedTime(time);
        Frames(1);
    }
    void Dawn() {
        RunTo(0.20f);
        RunTo(0.26f);
    }
    const ItemHolderPtr& Holder(size_t i) const { return container->ItemHolders().at(i); }
    void Put(size_t i, int id, int count) { Holder(i)->SetItem(NewItem(id, count)); }
    std::vector<std::string> Contents() const {
        std::vector<std::string> all;
        for (const ItemHolderPtr& holder : container->ItemHolders()) all.push_back(Content(holder));
        return all;
    }

    TimeOfDay* clock = nullptr;
    LootObject* container = nullptr;
    RefillAtDawn* refill = nullptr;
};

TEST_F(RefillAtDawnTest, DawnTopsUpWhatIsMissingAndKeepsWhatThePlayerLeft) {
    Build(4, {{false, "Wood", 5}, {false, "Stone", 2}});
    ASSERT_EQ(Contents(), (std::vector<std::string>{"Wood 5", "Stone 2", "", ""}));
    // The player took three wood and all the stone, and left an arrow where the stone was.
    int32_t taken = 0;
    Holder(0)->RemoveFromStack(3, taken);
    Holder(1)->RemoveFromStack(2, taken);
    Put(1, Items::kArrow, 7);
    RunTo(0.8f);  // dusk: nothing comes back
    EXPECT_EQ(Contents(), (std::vector<std::string>{"Wood 2", "Arrow 7", "", ""}));

    Dawn();
    // The wood is topped up in its own stack, the stone comes back into the first free holder.
    EXPECT_EQ(Contents(), (std::vector<std::string>{"Wood 5", "Arrow 7", "Stone 2", ""}));
    EXPECT_EQ(refill->Dawns(), 1);
    EXPECT_EQ(refill->LastAdded(), 5);

    // Another dawn with nothing taken adds nothing: no second helping.
    Dawn();
    EXPECT_EQ(Contents(), (std::vector<std::string>{"Wood 5", "Arrow 7", "Stone 2", ""}));
    EXPECT_EQ(refill->Dawns(), 2);
    EXPECT_EQ(refill->LastAdded(), 0);
}

TEST_F(RefillAtDawnTest, ItemsPutBackOrAddedByThePlayerCountTowardsTheStartingAmount) {
    // Wood listed twice counts as 8 in all; random kinds are never made again.
    Build(4, {{false, "Wood", 5}, {false, "Wood", 3}, {true, "", 1}});
    for (size_t i = 0; i < 4; ++i) Holder(i)->SetItem(nullptr);
    Put(3, Items::kWood, 6);  // the player's own wood, put back elsewhere
    Dawn();
    EXPECT_EQ(Contents(), (std::vector<std::string>{"", "", "", "Wood 8"}));

    Put(0, Items::kWood, 20);  // more than the start: kept, nothing added
    Dawn();
    EXPECT_EQ(Contents(), (std::vector<std::string>{"Wood 20", "", "", "Wood 8"}));
}

TEST_F(RefillAtDawnTest, AFullContainerLosesNothingAndTakesOnlyWhatFits) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> before;  // per holder: kind and count (-1: empty)
        std::vector<std::string> after;
    } cases[] = {
        {"every holder taken by other things", {{Items::kArrow, 3}, {Items::kHat, 1}}, {"Arrow 3", "Hat 1"}},
        // Wood stacks to 32: only four more fit, and the hat stays.
        {"one stack nearly full", {{Items::kWood, 28}, {Items::kHat, 1}}, {"Wood 32", "Hat 1"}},
        {"a free holder", {{-1, 0}, {Items::kHat, 1}}, {"Wood 32", "Hat 1"}},
    };
    for (const auto& c : cases) {
        Build(2, {{false, "Wood", 40}});
        for (size_t i = 0; i < c.before.size(); ++i) {
            Holder(i)->SetItem(nullptr);
            if (c.before[i].first >= 0) Put(i, c.before[i].first, c.before[i].second);
        }
        Dawn();
        EXPECT_EQ(Contents(), c.after) << c.what;
        engine->Destroy(&container->GameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace cw::test
