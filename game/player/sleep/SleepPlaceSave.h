#pragma once
// Keeps the player's respawn choice (the last sleeping bag's spawn point) in the key-value
// store under "SLEEP_POS", written as the player save writes positions (x "," y "," z), so
// that a restart still respawns the player at the bag. Loaded once when it first becomes
// active; written whenever the choice changes.

#include <string>

#include "engine/math/Vector3.h"
#include "game/core/PlayerBehaviour.h"

namespace cw {

class SleepPlaceSave : public PlayerBehaviour {
public:
    static constexpr const char* kKey = "SLEEP_POS";

    void Start() override;
    void OnChanged_LastSleepPosition();

    /// "x,y,z" of `point`.
    static std::string PositionText(const Vector3& point);
    /// The point of a text of at least three pieces (a piece that does not parse reads 0);
    /// false for fewer pieces.
    static bool ParsePosition(const std::string& text, Vector3& point);
};

}  // namespace cw
