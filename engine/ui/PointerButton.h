#pragma once
// The buttons of a pointer (mouse or the one finger of a touch).

namespace cw {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// Number of pointer buttons the event system tracks.
inline constexpr int kPointerButtonCount = 3;

}  // namespace cw
