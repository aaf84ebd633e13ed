#include "engine/World.h"

#include "engine/Prefs.h"
#include "engine/Storage.h"

namespace vorna {

World::World() {
    values_ = initial_;
    ++worlds_;
}

World::World(const Start& start) : World() {
    time = start.time;
    game = start.game;
    looks = start.looks;
    for (int i = 0; i < valueSlots_; ++i)
        if (carried_[std::size_t(i)]) values_[std::size_t(i)] = start.values[std::size_t(i)];
    ownPrefs = true;
    Scope in(*this);
    Storage::OpenSandbox(&start.files);
}

World::Start World::Starting() const {
    Start s;
    s.time = time;
    s.game = game;
    s.looks = looks;
    s.values = values_;
    Scope in(const_cast<World&>(*this));
    s.files = Storage::Snapshot();
    s.files["prefs.json"] = Prefs::Snapshot();
    return s;
}

World::~World() {
    VORNA_ASSERT(scene == nullptr, "a world ends after its scene");
    {
        Scope in(*this);  // what its objects do as they end is done here
        // The last made goes first: an object may use one made before it.
        for (int i = madeCount_ - 1; i >= 0; --i) {
            Owned& o = objects_[std::size_t(madeObjects_[i])];
            o.destroy(o.object);
            o = {};
        }
    }
    if (current_ == this) current_ = nullptr;
}

void World::Keep(int index, void* object, void (*destroy)(void*)) {
    VORNA_ASSERT(index >= 0 && index < objectSlots_ && !objects_[std::size_t(index)].object,
                 "one object per slot and world");
    objects_[std::size_t(index)] = {object, destroy};
    madeObjects_[madeCount_++] = index;
}

int World::AddValueSlot(std::uint64_t initial, bool carried) {
    VORNA_ASSERT(valueSlots_ < kMaxSlots, "more value slots than World::kMaxSlots");
    VORNA_ASSERT(worlds_ == 0, "a value slot is declared at namespace or class scope, before any world");
    initial_[std::size_t(valueSlots_)] = initial;
    carried_[std::size_t(valueSlots_)] = carried;
    return valueSlots_++;
}

int World::AddObjectSlot() {
    VORNA_ASSERT(objectSlots_ < kMaxObjects, "more object slots than World::kMaxObjects");
    return objectSlots_++;
}

World& World::First() {
    // Never destroyed: what a process without a world of its own runs in, up to its exit.
    static World* first = new World;
    current_ = first;
    return *first;
}

}  // namespace vorna
