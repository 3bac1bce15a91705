#pragma once
// Where the last shot went off and who fired it; creatures listen for it to hear shots.
// Every shot made with the constructor is a new one: two shots compare equal only when one
// is a copy of the other, so a value holding the last shot announces every new shot, even
// one fired from the same spot by the same shooter.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"

namespace cw {

class EntityEventHandler;

struct Gunshot {
    Vector3 Position;
    Handle<EntityEventHandler> EntityThatShot;

    /// No shot (the starting value).
    Gunshot() = default;
    /// A new shot at `position` by `entityThatShot`.
    Gunshot(const Vector3& position, Handle<EntityEventHandler> entityThatShot)
        : Position(position), EntityThatShot(entityThatShot), m_Id(NextId()) {}

    /// False for the starting value.
    bool IsShot() const { return m_Id != 0; }
    /// Identity: the same shot.
    friend bool operator==(const Gunshot& a, const Gunshot& b) { return a.m_Id == b.m_Id; }

private:
    static std::uint64_t NextId() {
        static std::uint64_t s_Last = 0;
        return ++s_Last;
    }
    std::uint64_t m_Id = 0;
};

}  // namespace cw
