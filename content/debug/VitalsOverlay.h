#pragma once
// The vitals debug overlay (F5): the player's four vitals with how fast each is changing,
// the surface under his feet and what the view ray hits.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace cw {

class PlayerEventHandler;

class VitalsOverlay : public Component {
public:
    /// Shows the overlay from the start (screenshots, tests).
    void SetVisible(bool visible) { m_Visible = visible; }
    bool Visible() const { return m_Visible; }

    void Update() override;

    /// The panel's lines for `player`, with the rates measured so far.
    std::vector<std::string> Lines(PlayerEventHandler& player) const;

private:
    void MeasureRates(PlayerEventHandler& player);

    bool m_Visible = false;
    // Health, stamina, hunger, thirst: the values at the start of the current second, and
    // the change per second over the last whole second.
    std::array<float, 4> m_From{};
    std::array<float, 4> m_Rates{};
    double m_FromTime = -1;
};

}  // namespace cw
