/*
 * Hands every live object a slot in a shared table and takes it back on destruction. Slots are
 * reused, so a handle is checked by slot and generation together.
 */
#include "engine/Object.h"

#include "engine/Assert.h"

namespace vorna {
namespace {
struct Entry {
    Object* object = nullptr;
    // Starts at 1, so a handle with generation 0 finds nothing in a new slot.
    std::uint32_t generation = 1;
};
struct Registry {
    std::vector<Entry> entries;
    std::vector<std::uint32_t> free;
    std::uint32_t nextId = 1;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    if (r.free.empty()) {
        slot_ = std::uint32_t(r.entries.size());
        r.entries.push_back({});
    } else {
        slot_ = r.free.back();
        r.free.pop_back();
    }
    r.entries[slot_].object = this;
    generation_ = r.entries[slot_].generation;
    instanceId_ = r.nextId++;
}

Object::~Object() {
    Registry& r = Reg();
    Entry& e = r.entries[slot_];
    VORNA_ASSERT(e.object == this, "registry slot owned by another object");
    e.object = nullptr;
    // A handle to slot 3, generation 1 stops matching here, even once a new object takes slot 3 as
    // generation 2.
    ++e.generation;
    r.free.push_back(slot_);
}

Object* Object::Lookup(std::uint32_t slot, std::uint32_t generation) {
    Registry& r = Reg();
    if (slot >= r.entries.size()) return nullptr;
    const Entry& e = r.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

}  // namespace vorna
