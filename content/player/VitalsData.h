#pragma once
// The player's needs as authored data (content/data/vitals.json): how health heals, how
// stamina is spent and regained, how fast thirst and hunger fall and what an empty one costs,
// and from what landing speed a fall hurts.
// Every field is optional; an absent one keeps the component's own default.

#include <string>
#include <string_view>

#include "content/catalogue/CatalogueReport.h"

namespace cw {

class PlayerVitals;

struct VitalsData {
    struct Regeneration {
        float pause = 2;
        float speed = 10;
    };
    struct Depletion {
        float depletionRate = 1;
        float damage = 3;
        float damagePeriod = 3;
    };
    Regeneration health;
    float resistance = 0.1f;
    Regeneration stamina;
    float runCost = 30;
    float jumpCost = 15;
    Depletion thirst;
    Depletion hunger;
    float minFallSpeed = 4;   // m/s: slower landings do not hurt
    float maxFallSpeed = 15;  // m/s: the landing that costs 100 health
};

/// Reads JSON text.
VitalsData ParseVitalsData(std::string_view json, CatalogueReport& report);
VitalsData LoadVitalsData(const std::string& path, CatalogueReport& report);
std::string ShippedVitalsDataPath();

/// Sets the numbers on the player's vitals.
void ApplyVitalsData(const VitalsData& data, PlayerVitals& vitals);

}  // namespace cw
