/*
 * Runs the craft command both as a typed line through the registry and by direct call, checking
 * the reply text against what happened to the queue and the inventory. An accepted request takes
 * its materials at once and becomes one queue element; a refused one changes nothing.
 */
#include <gtest/gtest.h>

#include "engine/input/CommandRegistry.h"
#include "game/crafting/CraftCommand.h"
#include "tests/game/crafting/CraftingScene.h"

namespace cw::test {
namespace {

using I = InventoryItems;

class CraftCommandTest : public CraftingScene {};

TEST_F(CraftCommandTest, AsksTheQueueAsTheRecipeWindowWouldAndSaysSo) {
    BuildCraftingScene();
    CommandRegistry& commands = CommandRegistry::Install(*engine);
    RegisterCraftCommand(commands);
    Give(I::kWood, 2);
    Give(I::kStone, 2);
    // Order matters, as all cases share one inventory. The refusals must leave both wood and stone
    // untouched for "craft Torch 2" to succeed, and that uses up the wood the final Arrow lacks.
    const struct {
        std::string line;
        bool ok;
        const char* text;
    } cases[] = {
        {"craft Torch 3", false, "refused: not enough materials for 3 Torch"},
        {"craft Torch 0", false, "refused: COUNT must be a whole number of 1 or more, not '0'"},
        {"craft Torch two", false, "refused: COUNT must be a whole number of 1 or more, not 'two'"},
        {"craft torch 1", false, "refused: no item is named 'torch'"},
        {"craft Hat 1", false, "refused: 'Hat' cannot be crafted"},
        {"craft Torch 2", true, "accepted: 2 Torch"},
        {"craft Arrow 1", false, "refused: not enough materials for 1 Arrow"},
    };
    for (const auto& c : cases) {
        const CommandResult result = commands.RunLine(c.line);
        EXPECT_EQ(result.ok, c.ok) << c.line;
        EXPECT_EQ(result.text, c.text) << c.line;
    }
    EXPECT_EQ(queue->ElementCount(), 1);
    EXPECT_EQ(Count("Wood"), 0);
    // Two torches at 2 s each need 4 s; the extra quarter second is one frame of slack.
    engine->StepSeconds(4.25f, 0.25f);
    EXPECT_EQ(Count("Torch"), 2);
}

TEST_F(CraftCommandTest, ReportsAFullQueue) {
    BuildCraftingScene();
    queue->m_MaxElements = 1;
    // More wood than two arrows need, so only the full queue can explain the second refusal.
    Give(I::kWood, 5);
    ASSERT_TRUE(RunCraftCommand({"Arrow", "1"}).ok);
    const CommandResult result = RunCraftCommand({"Arrow", "1"});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, "refused: the crafting queue is full");
    EXPECT_EQ(Count("Wood"), 4);
}

}  // namespace
}  // namespace cw::test
