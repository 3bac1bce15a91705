#pragma once
// Stands in for the equipment side on the player hub: answers ChangeEquippedItem by taking
// the offered item in hand (EquippedItem) and records every request, so that inventory
// tests can check what was asked without the held-object machinery.

#include <vector>

#include "game/core/PlayerEventHandler.h"

namespace cw::test {

struct EquipStandIn {
    struct Request {
        SavableItemPtr item;
        bool instantly = false;
    };

    /// Becomes the tryer of `player`'s ChangeEquippedItem (the stand-in must outlive it).
    void Install(PlayerEventHandler& player) {
        hub = &player;
        player.ChangeEquippedItem.SetTryer(
            Attempt<SavableItemPtr, bool>::GenericTryerDelegate::Bind<&EquipStandIn::Try>(this));
    }
    bool Try(SavableItemPtr& item, bool& instantly) {
        requests.push_back({item, instantly});
        hub->EquippedItem.Set(item);
        return true;
    }

    PlayerEventHandler* hub = nullptr;
    std::vector<Request> requests;
};

}  // namespace cw::test
