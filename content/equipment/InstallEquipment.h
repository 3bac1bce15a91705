#pragma once
// The equipment's install step: the held objects under the player's first-person view, and
// the snapshot field "equipped" (the held item's name, or null with empty hands).

#include <string>

namespace cw {

struct InstallContext;

void InstallEquipment(InstallContext& context);

/// The snapshot fragment of "equipped": the quoted item name, or empty text (null).
std::string EquippedSnapshot();

}  // namespace cw
