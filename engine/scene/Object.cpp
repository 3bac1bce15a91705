/*
 * Hands out slots in a process-wide table, so that an index and generation pair can be turned back
 * into an object pointer or null. Construction reuses a freed slot or appends one; destruction
 * empties the slot and puts it back on the free list.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace cw {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
    size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    if (t.free.empty()) {
        t.slots.push_back({});
        m_slot = static_cast<uint32_t>(t.slots.size() - 1);
    } else {
        m_slot = t.free.back();
        t.free.pop_back();
    }
    t.slots[m_slot].object = this;
    m_generation = t.slots[m_slot].generation;
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.slots[m_slot];
    s.object = nullptr;
    // A handle made with generation 1 stops matching once this becomes 2, even if a new object
    // takes the slot.
    ++s.generation;
    t.free.push_back(m_slot);
    --t.live;
}

Object* Object::Resolve(uint32_t index, uint32_t generation) {
    const SlotTable& t = Table();
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace cw
