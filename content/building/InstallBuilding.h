#pragma once
// The building step: reads and checks content/data/pieces.json, registers the piece
// templates, the commands `place` and `destroy-piece`, the snapshot fields "pieces" and
// "pieces_by_kind", and adds to the level the buildings parent, the piece prototypes, the
// player's builder and the building menu.

namespace cw {

struct InstallContext;

void InstallBuilding(InstallContext& context);

}  // namespace cw
