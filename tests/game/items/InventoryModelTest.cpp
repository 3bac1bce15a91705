/*
 * Drives real containers with random operations and keeps a ledger of how many of each kind ought
 * to exist. After each step the validator counts what the holders and the drag really contain, and
 * the test compares that with the ledger. Adds and removals change the ledger by the amount the
 * container reports, while drags must leave it as it is. A separate test feeds the validator a
 * broken inventory, to show that an empty problem list means something.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Log.h"
#include "tests/game/items/ContainerFixture.h"
#include "tests/support/InventoryValidator.h"

namespace cw::test {
namespace {

// Long seeded runs of adds, removals, drags, split drags and releases over nothing, across
// three containers (one of which takes only tools). After every step no item is lost,
// duplicated or doubly held, and no stack leaves its bounds.
class InventoryModel : public ContainerFixture {
protected:
    InventoryModel() {
        Holders("Inventory", 6);
        Holders("Hotbar", 3);
        Holders("Tools", 2);
    }

    // The distribution includes both ends, hence size() - 1; the list must not be empty, or that
    // would wrap around.
    std::string Pick(const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
    }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // One random operation; what it added or took is booked in `expected`. Returns its account.
    std::string Step() {
        const std::string where = Pick(kContainers);
        const std::string kind = Pick(kKinds);
        // 0 adds, 1 removes and 2 to 4 drag, so about three steps in five are drags.
        switch (Between(0, 4)) {
            case 0: {
                int added = 0;
                const int amount = Between(1, 12);
                containers[where]->TryAddItem(Kind(kind), amount, added);
                // Books what was accepted, not what was asked for: of 12 axes offered to Tools,
                // with two holders and a stack size of 1, at most 2 can go in.
                expected[kind] += added;
                return "add " + std::to_string(amount) + " " + kind + " to " + where;
            }
            case 1: {
                int removed = 0;
                const int amount = Between(1, 8);
                containers[where]->RemoveItems(kind, amount, removed);
                expected[kind] -= removed;
                return "remove " + std::to_string(amount) + " " + kind + " from " + where;
            }
            default: {
                // The source slot may be empty, and the target may be the same slot; both are
                // drags the containers must survive.
                const int from = Between(0, static_cast<int>(holders[where].size()) - 1);
                const bool split = Between(0, 2) == 0;
                const std::string to = Pick(kContainers);
                const int at = Between(0, static_cast<int>(holders[to].size()) - 1);
                const bool outside = Between(0, 9) == 0;
                if (split) device.PressKey(KeyCode::LeftShift);
                // Lets a frame pass so the key state is up to date before the drag begins; the
                // frame after the release keeps Shift from leaking into the next step.
                Frames(1);
                DragTo(where, from, outside ? nullptr : &SlotOf(to, at).GameObject());
                if (split) device.ReleaseKey(KeyCode::LeftShift);
                Frames(1);
                return std::string(split ? "split-drag " : "drag ") + where + "[" + std::to_string(from) +
                       "] to " + (outside ? std::string("nowhere") : to + "[" + std::to_string(at) + "]");
            }
        }
    }

    const std::vector<std::string> kContainers{"Inventory", "Hotbar", "Tools"};
    const std::vector<std::string> kKinds{"wood", "stone", "arrow", "axe", "bare axe", "meat"};
    std::mt19937 rng;
    // A kind not booked yet reads as 0 through operator[], which is the right count for it.
    std::map<std::string, int> expected;
};

TEST_F(InventoryModel, NoItemIsLostDuplicatedOrOutOfBoundsAfterAnyStep) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Empties the same holders the containers were set up with, and the ledger is cleared
        // along with them; doing only one would break the first comparison of the next seed.
        for (auto& [name, list] : holders)
            for (auto& holder : list) holder->SetItem(nullptr);
        expected.clear();
        // A failure repeats from its seed and step, but only with the same standard library, as
        // the results of uniform_int_distribution differ between implementations.
        rng.seed(seed);
        for (int step = 0; step < 300; ++step) {
            const std::string account = Step();
            ASSERT_FALSE(dragHandler->IsDragging()) << "step " << step << ": " << account;
            const InventoryCheck check = ValidateInventory(holders, dragHandler->DraggedItem());
            ASSERT_TRUE(check.problems.empty())
                << "step " << step << " (" << account << "): " << check.problems[0];
            for (const std::string& kind : kKinds) {
                const auto held = check.counts.find(kind);
                ASSERT_EQ(held == check.counts.end() ? 0 : held->second, expected[kind])
                    << "step " << step << " (" << account << "): the count of " << kind;
            }
        }
    }
}

TEST(InventoryValidatorCheck, FindsAnItemHeldTwiceAndAStackBeyondItsSize) {
    auto data = std::make_shared<ItemData>();
    data->m_Name = "stone";
    data->m_StackSize = 5;
    auto stone = std::make_shared<SavableItem>(data, 3);
    auto big = std::make_shared<SavableItem>(data, 5);
    // Pushed past the stack size of 5 after construction.
    big->SetCurrentInStack(9);
    std::map<std::string, std::vector<ItemHolderPtr>> places;
    for (int i = 0; i < 3; ++i) places["Inventory"].push_back(std::make_shared<ItemHolder>());
    places["Inventory"][0]->SetItem(stone);
    places["Inventory"][1]->SetItem(big);
    // The stone in slot 0 is also passed as the dragged item, which makes it held twice.
    const InventoryCheck check = ValidateInventory(places, stone);
    // Exactly two, with the holder's problem listed before the drag's; the empty third holder adds
    // none.
    ASSERT_EQ(check.problems.size(), 2u);
    EXPECT_NE(check.problems[0].find("holds 9 stone"), std::string::npos) << check.problems[0];
    EXPECT_NE(check.problems[1].find("both in Inventory[0] and in the drag"), std::string::npos)
        << check.problems[1];
}

}  // namespace
}  // namespace cw::test
