#pragma once
// A piece is either the see-through preview that follows the view or a placed part of a building.

namespace cw {

enum class PieceState { Preview = 0, Placed = 1 };

}  // namespace cw
