/*
 * Gives each object a slot in one process-wide table while it lives; freed slots are reused, last
 * freed first.
 */
#include "platform/object/Object.h"

#include <vector>

namespace engine {
namespace {
// Slot 0 is never used, so a Ref with generation 0 is null.
struct SlotTable {
    std::vector<detail::RefSlot> slots{1};
    std::vector<std::uint32_t> free;
    std::uint32_t nextGeneration = 1;
    std::uint64_t nextInstanceId = 1;
};
SlotTable& Table() {
    static SlotTable table;
    return table;
}
}  // namespace

// Creating an Object may move the table, so this pointer must not be kept.
detail::RefSlot* detail::RefSlots() { return Table().slots.data(); }

Object::Object() {
    SlotTable& t = Table();
    if (!t.free.empty()) {
        _slot = t.free.back();
        t.free.pop_back();
    } else {
        _slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    // A fresh generation makes an old Ref to a reused slot read as null.
    _generation = t.nextGeneration++;
    _instanceId = t.nextInstanceId++;
    t.slots[_slot] = {this, _generation};
}

Object::~Object() {
    SlotTable& t = Table();
    t.slots[_slot] = {};
    t.free.push_back(_slot);
}

}  // namespace engine
