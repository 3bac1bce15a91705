#pragma once
// The sides of the character mover that touched something during a move.

#include <cstdint>

namespace cw {

enum class CollisionFlags : uint8_t {
    None = 0,
    Sides = 1,
    Above = 2,
    Below = 4,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
/// True when `flags` contains any of the sides in `side`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags side) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(side)) != 0;
}

}  // namespace cw
