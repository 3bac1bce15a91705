// The primitives must be declarable with the game's record types before those types are
// defined (the hubs and the later subsystems declare them that way); this fails to compile
// if a primitive starts needing a complete type where it only holds or forwards one.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Handle.h"
#include "game/core/Activity.h"
#include "game/core/Attempt.h"
#include "game/core/ET.h"
#include "game/core/GameTypes.h"
#include "game/core/Message.h"
#include "game/core/Value.h"

namespace cw {
namespace {

struct LaterSubsystemHub {
    Value<ET::TimeOfDay> State{ET::TimeOfDay::Day};
    Attempt<ET::InventoryState> SetState;
    Attempt<CraftData> CraftItem;  // CraftData is only declared here
    Attempt<Handle<SmeltingStation>> OpenFurnace;
    Attempt<Handle<LootObject>> OpenLootContainer;
    Attempt<Handle<Anvil>> OpenAnvil;
    Value<Handle<BuildingPiece>> Selected{Handle<BuildingPiece>()};
    Value<SavableItemPtr> Item{nullptr};
    Message<std::string> Text;
    Message<SavableItemPtr> ItemMessage;
};

TEST(Instantiation, PrimitivesHoldDeclaredOnlyTypes) {
    LaterSubsystemHub hub;
    EXPECT_FALSE(hub.CraftItem.HasTryer());
    EXPECT_FALSE(hub.Item.Is(nullptr));
    EXPECT_TRUE(hub.State.Is(ET::TimeOfDay::Day));
    EXPECT_FALSE(hub.SetState.Try(ET::InventoryState::Normal));
}

}  // namespace
}  // namespace cw
