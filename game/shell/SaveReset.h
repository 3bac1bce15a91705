#pragma once
// What a fresh start is, and the menu's "New game" reset.
//
// A start is fresh when the player save holds nothing to load: with a stored "HEALTH" the
// player save's own rule (health exactly 0: never saved, or saved dead); without one, when
// the store holds no readable inventory text "ITEM".
//
// `NewGame` deletes every key of the store except the settings (`Settings::IsSettingKey`):
// the player's, the scene's and the first-run key go, whatever keys later saves add, and the
// volume, look, graphics and key bindings stay.

namespace cw {

namespace SaveReset {
inline constexpr const char* kHealthKey = "HEALTH";
inline constexpr const char* kItemKey = "ITEM";

/// True when the store holds a player save to continue.
bool HasPlayerSave();
/// True when the player save will load nothing (the start items are due).
inline bool IsFreshStart() {
    return !HasPlayerSave();
}
/// Deletes every key but the settings; returns how many went.
int NewGame();
}  // namespace SaveReset

}  // namespace cw
