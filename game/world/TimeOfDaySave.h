#pragma once
// Keeps the world clock's normalised time in the key-value store under "TIME_OF_DAY" (a
// float in [0, 1)), so that a continued game resumes at the hour it was left: the night
// and its creatures are not skipped by quitting. It is no settings key, so "New game"
// clears it and the level starts at its configured hour again.

#include <string_view>

namespace cw {

namespace TimeOfDaySave {
inline constexpr const char* kKey = "TIME_OF_DAY";
inline constexpr std::string_view kUnreadableWarning =
    "The saved time of day (TIME_OF_DAY) is unreadable or out of range; the day starts at its usual hour.";

/// The stored time in `time`: true when one was stored and is a float in [0, 1). A stored
/// value that is not logs kUnreadableWarning and leaves `time` as it was.
bool TryRead(float& time);
/// Stores `time` (buffered until the store's frame commit).
void Write(float time);
}  // namespace TimeOfDaySave

}  // namespace cw
