#pragma once
// One simulation: its clock, input, random streams, storage view, scene, and a slot for every
// single instance, static flag and static event of the game. The player's run, a replay of it, a
// result-code check and every test each have their own; nothing of one is kept in a process global.
// [SECTION] the current world  [SECTION] engine state  [SECTION] slots
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assert.h"
#include "engine/InputFrame.h"
#include "engine/Random.h"
#include "engine/TimeState.h"

namespace vorna {

class RoutineScheduler;
class Scene;

class World {
public:
    static constexpr int kMaxSlots = 96;
    static constexpr int kMaxObjects = 160;

    /// What a simulation starts from: its clock, its streams, its flags and its data folder with
    /// the prefs as they were, but none of its objects: single instances and installed services
    /// start empty, so a world made from it builds its own.
    struct Start {
        TimeState time{};
        Random game, looks;
        std::array<std::uint64_t, kMaxSlots> values{};
        std::map<std::string, std::string> files;  // by file name, prefs included
    };

    /// A fresh simulation: clock at zero, no input, the streams at their first seeds, the data
    /// folder on disk, and every slot at its first value.
    World();
    /// A second simulation from another's start: its data folder is held in memory and its prefs
    /// are its own, so nothing it does reaches the disk or the other world.
    explicit World(const Start& start);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // [SECTION] the current world
    /// The world being stepped (the process's first world until one is made current).
    static World& Current() {
        World* w = current_;
        if (!w) [[unlikely]]
            w = &First();
        return *w;
    }
    /// Makes `world` current until the scope ends; scopes nest.
    class Scope {
    public:
        explicit Scope(World& world) : before_(current_) { current_ = &world; }
        ~Scope() { current_ = before_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        World* before_;
    };

    /// This world as it stands, to start another from (the current clock, streams and flags).
    Start Starting() const;

    // [SECTION] engine state
    TimeState time{};
    InputFrame input{}, pendingInput{};
    /// The game's stream, and the one drawn only for looks.
    Random game{1}, looks{0x5EED};
    /// The scene stepping in this world (one at a time) and its routines.
    Scene* scene = nullptr;
    RoutineScheduler* routines = nullptr;
    /// The data folder held in memory, innermost last, by path (Storage::OpenSandbox); none: the
    /// folder on disk.
    std::vector<std::map<std::string, std::string>> sandboxes;
    /// Prefs of this world's own (a world made from a Start), or the device's (false).
    bool ownPrefs = false;

    // [SECTION] slots
    /// Storage of a slot of a small value (a pointer, a flag, a number).
    std::uint64_t& Value(int index) { return values_[std::size_t(index)]; }
    /// The object of an object slot, or null when it was not made in this world yet.
    void* Peek(int index) const { return objects_[std::size_t(index)].object; }
    /// Keeps `object` in an object slot until the world ends (`destroy` ends it).
    void Keep(int index, void* object, void (*destroy)(void*));

    /// A new slot for a value, with the bits every world starts with; `carried` values go into a
    /// Start (flags), the others start afresh (instances). Static initialisation only: a world
    /// made before would not have it.
    static int AddValueSlot(std::uint64_t initial, bool carried);
    /// A new slot for an object made on first use in each world.
    static int AddObjectSlot();
    /// Value slots declared in the process (every single instance and flag of the game).
    static int ValueSlots() { return valueSlots_; }

private:
    static World& First();
    struct Owned {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    std::array<std::uint64_t, kMaxSlots> values_;
    std::array<Owned, kMaxObjects> objects_{};
    int madeObjects_[kMaxObjects] = {};  // slot indexes in the order their objects were made
    int madeCount_ = 0;

    static inline constinit World* current_ = nullptr;
    static inline constinit int valueSlots_ = 0, objectSlots_ = 0, worlds_ = 0;
    static inline constinit std::array<std::uint64_t, kMaxSlots> initial_{};
    static inline constinit std::array<bool, kMaxSlots> carried_{};
};

}  // namespace vorna
