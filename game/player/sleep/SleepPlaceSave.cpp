/*
 * Carries the player's last sleep position between the event hub and the preferences. Start
 * restores a stored point first and subscribes to changes afterwards, so the restored value is not
 * written straight back.
 */
#include "game/player/sleep/SleepPlaceSave.h"

#include <vector>

#include "engine/core/NumberText.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"

namespace cw {

std::string SleepPlaceSave::PositionText(const Vector3& p) {
    return FormatFloat(p.x) + "," + FormatFloat(p.y) + "," + FormatFloat(p.z);
}

bool SleepPlaceSave::ParsePosition(const std::string& text, Vector3& point) {
    // Starting with one empty piece gives one piece more than there are commas: "1,2" makes two
    // and is refused, while "1,2,3,4" passes and its fourth piece is ignored.
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == ',')
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    if (pieces.size() < 3) return false;
    for (int i = 0; i < 3; ++i) {
        float value = 0;
        point[i] = TryParseFloat(pieces[i], value) ? value : 0;
    }
    return true;
}

void SleepPlaceSave::Start() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    Vector3 point;
    if (ParsePosition(Prefs().GetString(kKey), point)) player->LastSleepPosition.Set(point);
    player->LastSleepPosition.AddChangeListener(
        Value<Vector3>::Listener::Bind<&SleepPlaceSave::OnChanged_LastSleepPosition>(this));
}

void SleepPlaceSave::OnChanged_LastSleepPosition() {
    if (const PlayerEventHandler* player = Player())
        Prefs().SetString(kKey, PositionText(player->LastSleepPosition.Get()));
}

}  // namespace cw
