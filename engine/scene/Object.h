#pragma once
// Base of everything a handle can point at (scene objects and components).
// Each live object owns a slot in a process-wide table; the slot's generation
// changes when the object dies, so stale handles read as empty instead of dangling.
// Records tied to the object's lifetime (listener registrations bound to it) are cut
// when it dies.

#include <cstdint>
#include <string>

#include "engine/core/Lifetime.h"

namespace cw {

class Object : public Lifetime {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Index of this object's slot in the liveness table.
    uint32_t SlotIndex() const { return m_slot; }
    /// Generation of this object's slot at the time the object was created.
    uint32_t SlotGeneration() const { return m_generation; }

    /// The object that lives in slot `index` with `generation`, or null when it is gone.
    static Object* Resolve(uint32_t index, uint32_t generation);
    /// Number of live objects (for tests and leak checks).
    static size_t LiveCount();

private:
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

}  // namespace cw
